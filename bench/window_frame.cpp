// One frame of the preview scene at 540x960 through the engine's frame loop
// and the GL renderer, finished on the GPU (Mesa llvmpipe under Xvfb or
// SDL's offscreen driver). Target: 8 ms or less. Without a display it says
// so and exits 0.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/gl/framebuffer.h"
#include "app/preview/preview_scene.h"
#include "app/render/gl_renderer.h"
#include "app/render/sprite_library.h"
#include "app/text/text_renderer.h"
#include "app/window/window.h"
#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/render/rendering.h"
#include "engine/device/device.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_measurer.h"

namespace {

struct Setup {
  std::unique_ptr<app::Window> window;
  std::unique_ptr<app::GlRenderer> renderer;
  std::unique_ptr<app::TextRenderer> text;
  app::SpriteLibrary sprites;
  app::Framebuffer target;
  app::PreviewContext context;
};

std::string g_noDisplay;

Setup* Open() {
  static Setup* s = [] {
    app::WindowConfig config;
    config.hidden = true;
    config.acceptHeadlessDriver = true;
    config.vsync = false;
    app::WindowOpenResult r = app::Window::Open(config);
    if (r.status != app::WindowStatus::Ok) {
      g_noDisplay = r.message;
      return static_cast<Setup*>(nullptr);
    }
    auto* setup = new Setup();
    setup->window = std::move(r.window);
    setup->renderer = app::GlRenderer::Create();
    setup->text = app::TextRenderer::Create();
    if (setup->text) {
      setup->text->SetAtlasTexture(setup->renderer->SyncAtlas(setup->text->atlas()));
      setup->renderer->SetTextRenderer(setup->text.get());
      engine::TextMeasurer::Install(&setup->text->measurer());
    }
    setup->sprites.LoadFolder(*setup->renderer, app::AssetFolder("Sprites"));
    setup->context = app::PreviewContext{&setup->renderer->extras(), 3, 0};
    engine::Device::SetScreenSize(540, 960);
    engine::EventSystem::InstallInputStage();
    app::RegisterPreviewScene(setup->context);
    engine::SceneManager::LoadSceneNow(app::kPreviewSceneName);
    engine::Rendering::Install(*setup->renderer);
    setup->target.Ensure(540, 960, 4);
    setup->renderer->SetTarget(setup->target.drawTarget(), 540, 960);
    return setup;
  }();
  return s;
}

void Frame(Setup& s) {
  s.renderer->extras().Clear();
  engine::Engine::Tick(1.0f / 60.0f);
  s.target.Resolve();
  glFinish();  // count the rasterising, not only the queueing
}

// The argument is the multisample count of the offscreen target.
void BM_WindowFrame540x960(benchmark::State& state) {
  Setup* s = Open();
  s->target.Ensure(540, 960, static_cast<int>(state.range(0)));
  s->renderer->SetTarget(s->target.drawTarget(), 540, 960);
  for (int i = 0; i < 30; ++i) Frame(*s);  // meshes uploaded, glyphs cached
  for (auto _ : state) Frame(*s);
  state.counters["draws"] = s->renderer->stats().drawCalls;
  state.counters["items"] = s->renderer->stats().opaqueInstances + s->renderer->stats().transparentItems;
}
BENCHMARK(BM_WindowFrame540x960)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEchoEnabled(false);
  if (Open() == nullptr) {
    std::printf("bench_window_frame: skipped, %s\n", g_noDisplay.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
