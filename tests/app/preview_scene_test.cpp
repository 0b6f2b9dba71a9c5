#include "app/preview/preview_scene.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/synthetic_drag.h"
#include "engine/ui/event_system.h"
#include "engine/audio/audio.h"
#include "engine/core/log_capture.h"
#include "engine/frame/frame_loop.h"
#include "engine/render/null_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "app/window/app_events.h"
#include "engine/ui/ui_painter.h"

namespace app {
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
  for (int frame = 0; frame < 60 * 40; ++frame) {
    // Keep turning the tower slowly, so the ball finds gaps and deadly parts.
    const float x = 200.0f + static_cast<float>(frame % 120);
    if (frame % 120 == 0) finger.Press({x, 500});
    else if (frame % 120 == 119) finger.Release();
    else finger.MoveTo({x, 500});
    extras.Clear();
    engine::Engine::Tick(1.0f / 60.0f);
    auto* controller = engine::Scene::Find("Preview")->GetComponent<PreviewController>();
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
  AppEvents::FocusChanged(false);
  EXPECT_TRUE(controller->paused());
  engine::Engine::SetRenderHook(nullptr);
  engine::Engine::Reset();
  engine::Input::Reset();
  AppEvents::Clear();
}

}  // namespace
}  // namespace app
