/*
 * Plays the preview scene on fixed time steps, once for its behaviour and once for its picture.
 * The first test steers with a synthetic finger and a null renderer, then checks the log, sounds,
 * draw calls, interface and pausing. The second draws into an offscreen framebuffer and compares
 * the pixels of separate runs. Both register the scene with a context pointing at local extras,
 * then load it and tick the engine. The engine, input and app events are process-wide, so they are
 * reset around the runs.
 */
#include "app/preview/preview_scene.h"

#include <gtest/gtest.h>

#include "app/window/app_events.h"
#include "engine/audio/audio.h"
#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/input/input.h"
#include "engine/input/synthetic_drag.h"
#include "engine/render/null_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_painter.h"
#include "gl_context_fixture.h"

namespace ringfall::app {
namespace {

// The preview runs on the engine without a window: it builds, plays through
// rounds, answers the back action, and draws the same amount every frame.
TEST(PreviewScene, PlaysRoundsHeadlessWithoutErrors) {
  engine::Engine::Reset();
  FrameExtras extras;
  PreviewContext context{&extras, 7, 0};
  engine::EventSystem::InstallInputStage();
  engine::SyntheticDrag finger;
  RegisterPreviewScene(context);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kPreviewSceneName));
  engine::NullRenderer renderer;
  engine::Rendering::Install(renderer);
  engine::LogCapture log;
  int maxRound = 0;
  // At 60 steps a second this is 40 seconds of play.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    // Keep turning the tower slowly, so the ball finds gaps and deadly parts.
    const float x = 200.0f + static_cast<float>(frame % 120);
    // One drag lasts 120 frames: press at x 200, move one unit a frame up to 318, then release.
    // The next press starts at 200 again, so the tower keeps turning the same way.
    if (frame % 120 == 0) finger.Press({x, 500});
    else if (frame % 120 == 119) finger.Release();
    else finger.MoveTo({x, 500});
    extras.Clear();
    engine::Engine::Tick(1.0f / 60.0f);
    // Looked up again after each tick, so no pointer to the controller is kept while the scene may
    // change.
    auto* controller = engine::Scene::Find("Preview")->GetComponent<PreviewController>();
    // Folds round and layers into one number that ranks the round first: round 2 with 5 layers
    // passed gives 205. This holds while fewer than 100 layers are passed in a round.
    maxRound = std::max(maxRound, controller->tower().round() * 100 + controller->tower().layersPassed());
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
  EXPECT_GT(maxRound, 0) << "the ball got through at least one layer";
  EXPECT_FALSE(engine::Audio::nullBackend().playedSounds().empty()) << "bounces and passes were heard";
  EXPECT_GT(renderer.lastFrame().drawCalls, 20);
  engine::UiDrawList hud;
  engine::UiPainter::Build(hud);
  EXPECT_GT(hud.CountOf(engine::UiDrawKind::Text), 5) << "the interface is there";

  auto* controller = engine::Scene::Find("Preview")->GetComponent<PreviewController>();
  EXPECT_FALSE(controller->paused());
  AppEvents::Back();
  EXPECT_TRUE(controller->paused());
  // Losing focus must leave a paused game paused and not toggle it back into play.
  AppEvents::FocusChanged(false);
  EXPECT_TRUE(controller->paused());
  // The renderer, the extras and the context are locals of this test, so the hook and the scene
  // that use them have to go before it returns.
  engine::Engine::SetRenderHook(nullptr);
  engine::Engine::Reset();
  engine::Input::Reset();
  AppEvents::Clear();
}

// Drawn with GL twice from fresh starts with the same seed and fixed steps:
// the same picture, to the pixel.
class PreviewPixels : public test::GlTest {
 protected:
  // Builds everything anew for one seed, plays 90 steps (1.5 seconds) and returns the picture.
  // Nothing may carry over from the previous call, or two runs with the same seed could differ.
  std::vector<uint8_t> Run(uint32_t seed) {
    engine::Engine::Reset();
    FrameExtras extras;
    PreviewContext context{&extras, seed, 0};
    RegisterPreviewScene(context);
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(kPreviewSceneName));
    Framebuffer target;
    EXPECT_TRUE(target.Ensure(270, 480, 4));
    renderer_->SetTarget(target.drawTarget(), 270, 480);
    engine::Rendering::Install(*renderer_);
    for (int i = 0; i < 90; ++i) {
      // The renderer has its own extras besides those the scene fills. Both are emptied before a
      // tick so that one frame's additions don't pile up in the next.
      renderer_->extras().Clear();
      extras.Clear();
      engine::Engine::Tick(1.0f / 60.0f);
    }
    // The drawing has to be resolved before it can be read back as plain pixels.
    target.Resolve();
    std::vector<uint8_t> pixels = target.ReadPixels();
    engine::Engine::SetRenderHook(nullptr);
    engine::Engine::Reset();
    AppEvents::Clear();
    return pixels;
  }
};

TEST_F(PreviewPixels, SameSeedSamePictureOtherSeedAnother) {
  // Matches the framebuffer size used in Run, so the scene is laid out for the same shape it is
  // drawn in.
  engine::Device::SetScreenSize(270, 480);
  const std::vector<uint8_t> a = Run(3), b = Run(3), c = Run(4);
  ASSERT_EQ(a.size(), 270u * 480u * 4u);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c) << "another tower";
}

}  // namespace
}  // namespace ringfall::app
