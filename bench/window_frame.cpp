// One frame of the game in a 540x960 window, as a player sees it: the game
// scene at a deep level (level 206, a 60-layer tower), the autoplay bot
// turning the tower, the ball bouncing with its effects, the round's header
// on top. Each frame is drawn by the GL renderer into the offscreen target,
// copied to the window, presented and finished on the GPU (Mesa llvmpipe
// under Xvfb, or SDL's offscreen driver). Without a display it says so and
// exits 0. LP_NUM_THREADS and taskset choose the rasteriser's cores.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <filesystem>

#include "app/autoplay_bot.h"
#include "app/gl/framebuffer.h"
#include "app/program.h"
#include "app/render/gl_renderer.h"
#include "app/render/sprite_library.h"
#include "app/text/text_renderer.h"
#include "app/window/window.h"
#include "app/window/window_hooks.h"
#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_measurer.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"
#include "tower/tower_controller.h"

using ringfall::round::BallController;

namespace {

constexpr int kLevel = 205;  // zero-based: level 206
constexpr float kStep = 1.0f / 60.0f;

// CPU time of every thread of the process (the rasteriser's too), in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Setup {
  std::unique_ptr<ringfall::app::Window> window;
  std::unique_ptr<ringfall::app::GlRenderer> renderer;
  std::unique_ptr<ringfall::app::TextRenderer> text;
  ringfall::app::SpriteLibrary sprites;
  ringfall::app::Framebuffer target;
  ringfall::app::AutoplayBot bot;
  ringfall::app::WindowHooks hooks;
  int width = 540, height = 960;
};

std::string g_noDisplay;

Setup* Open() {
  static Setup* s = [] {
    ringfall::app::WindowConfig config;
    config.acceptHeadlessDriver = true;
    config.vsync = false;
    ringfall::app::WindowOpenResult r = ringfall::app::Window::Open(config);
    if (r.status != ringfall::app::WindowStatus::Ok) {
      g_noDisplay = r.message;
      return static_cast<Setup*>(nullptr);
    }
    const auto profile = std::filesystem::temp_directory_path() / "ringfall-bench-window";
    std::filesystem::remove_all(profile);
    ringfall::app::CliOptions options;
    options.autoplay = true;  // offline: the local configuration, no ads, no cash rewards
    options.startLevel = kLevel;
    options.profileDir = profile.string();
    if (!ringfall::app::PrepareRun(options)) {
      g_noDisplay = "the run could not be prepared";
      return static_cast<Setup*>(nullptr);
    }
    auto* setup = new Setup();
    setup->window = std::move(r.window);
    setup->width = setup->window->drawableWidth();
    setup->height = setup->window->drawableHeight();
    setup->renderer = ringfall::app::GlRenderer::Create();
    setup->text = ringfall::app::TextRenderer::Create();
    if (setup->text) {
      setup->text->SetAtlasTexture(setup->renderer->SyncAtlas(setup->text->atlas()));
      setup->renderer->SetTextRenderer(setup->text.get());
      engine::TextMeasurer::Install(&setup->text->measurer());
    }
    setup->sprites.LoadFolder(*setup->renderer, ringfall::app::AssetFolder("Sprites"));
    engine::EventSystem::InstallInputStage();
    ringfall::scenes::RegisterGameScene();
    engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName);
    engine::Rendering::Install(*setup->renderer);
    return setup;
  }();
  return s;
}

// As the window's loop draws a frame: straight into the window without
// multisampling, else through the offscreen target.
void Frame(Setup& s, int samples) {
  s.window->PumpEvents(s.hooks);
  s.bot.Step();
  const bool direct = samples == 1;
  if (direct) {
    s.renderer->SetTarget(0, s.width, s.height);
  } else {
    s.target.Ensure(s.width, s.height, samples);
    s.renderer->SetTarget(s.target.drawTarget(), s.width, s.height);
  }
  s.renderer->extras().Clear();
  engine::Engine::Tick(kStep);
  if (!direct) {
    s.target.Resolve();
    s.target.BlitTo(0, s.width, s.height);
  }
  s.window->Present();
  glFinish();  // count the rasterising, not only the queueing
}

// The argument is the multisample count of the offscreen target.
void BM_WindowFrame540x960(benchmark::State& state) {
  Setup* s = Open();
  const int samples = static_cast<int>(state.range(0));
  // Into play (the bot presses start), meshes uploaded, glyphs cached.
  for (int i = 0; i < 120 || (BallController::roundState.state != BallController::PlayState::Playing && i < 600); ++i)
    Frame(*s, samples);
  long long frames = 0, playing = 0;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    Frame(*s, samples);
    ++frames;
    if (BallController::roundState.state == BallController::PlayState::Playing) ++playing;
  }
  // The work a frame takes on all cores, less swayed by a busy machine than the wall time.
  state.counters["cpu_ms_all_threads"] = frames ? (ProcessCpuMs() - cpuBefore) / static_cast<double>(frames) : 0.0;
  const ringfall::app::RenderStats& stats = s->renderer->stats();
  state.counters["draws"] = stats.drawCalls;
  state.counters["items"] = stats.opaqueInstances + stats.transparentItems;
  state.counters["particles"] = stats.particles;
  state.counters["ui_quads"] = stats.uiQuads;
  state.counters["culled"] = stats.culledItems;
  ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
  state.counters["layers"] = base ? static_cast<double>(base->platforms.size()) : 0.0;
  state.counters["playing_share"] = frames ? static_cast<double>(playing) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_WindowFrame540x960)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
