#include "app/desktop_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/audio/sdl_audio.h"
#include "app/gl/framebuffer.h"
#include "app/image/png_file.h"
#include "app/preview/preview_source.h"
#include "app/render/gl_renderer.h"
#include "app/render/sprite_library.h"
#include "app/text/text_renderer.h"
#include "app/window/frame_pacer.h"
#include "app/window/window.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace app {
namespace {

constexpr int kSamples = 4;
constexpr float kFixedStep = 1.0f / 60.0f;

DesktopResult Fail(int code, const std::string& message) {
  std::fprintf(stderr, "ringfall: %s\n", message.c_str());
  return DesktopResult{DesktopStatus::Failed, code};
}

}  // namespace

DesktopResult RunDesktop(const CliOptions& options, FrameSource* source) {
  const bool screenshot = !options.screenshot.empty();
  // A screenshot needs no visible window, and it is a fixed number of frames.
  const int frameLimit = options.frames > 0 ? options.frames : (screenshot ? 1 : 0);

  WindowConfig config;
  config.hidden = screenshot;
  config.acceptHeadlessDriver = screenshot;
  WindowOpenResult opened = Window::Open(config);
  if (opened.status == WindowStatus::NoDisplay) {
    if (screenshot) return Fail(1, "cannot take a screenshot: " + opened.message);
    std::fprintf(stderr, "ringfall: %s; running headless\n", opened.message.c_str());
    return DesktopResult{DesktopStatus::NoDisplay, 0};
  }
  if (opened.status == WindowStatus::NoGl) return Fail(2, opened.message);
  Window& window = *opened.window;

  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
  if (!renderer) return Fail(2, "the GL renderer cannot start on this context (see the error above)");
  engine::Log::Info("window: " + renderer->context().versionText + " on " + renderer->context().renderer +
                    " (SDL video: " + window.videoDriver() + ")");

  std::unique_ptr<TextRenderer> text = TextRenderer::Create();  // logs its own error
  if (text) text->SetAtlasTexture(renderer->SyncAtlas(text->atlas()));
  SpriteLibrary sprites;
  sprites.LoadFolder(*renderer, AssetFolder("Sprites"));
  NullAudio silence;
  std::unique_ptr<SdlAudio> sdlAudio = screenshot ? nullptr : SdlAudio::Open(AssetFolder("Sounds"));
  AudioOutput& audio = sdlAudio ? static_cast<AudioOutput&>(*sdlAudio) : static_cast<AudioOutput&>(silence);

  std::unique_ptr<FrameSource> preview;
  if (source == nullptr) {
    preview = std::make_unique<PreviewSource>(static_cast<uint32_t>(options.seed));
    source = preview.get();
  }

  TouchInput input;
  WindowHooks hooks;
  hooks.onBack = [&] { source->OnBack(); };
  hooks.onFocusChanged = [&](bool foreground) { source->OnFocusChanged(foreground); };
  DesktopServices services{*renderer, text.get(), sprites, audio, input, window.drawableWidth(),
                           window.drawableHeight()};
  source->Start(services);

  Framebuffer target;
  FramePacer pacer(engine::Time::clock());
  pacer.SetTargetFps(source->targetFps());
  FrameDesc frame;
  Batch2D ui;
  double last = engine::Time::clock().RealSeconds();
  int frames = 0;
  bool running = true;
  while (running) {
    input.BeginFrame();
    if (!window.PumpEvents(input, hooks)) break;
    const double now = engine::Time::clock().RealSeconds();
    const float dt = screenshot ? kFixedStep : static_cast<float>(std::clamp(now - last, 0.0, 0.1));
    last = now;

    services.width = window.drawableWidth();
    services.height = window.drawableHeight();
    frame = FrameDesc{};
    ui.Clear();
    running = source->Frame(dt, services, frame, ui);
    frame.ui = &ui;
    if (text) renderer->SyncAtlas(text->atlas());
    if (!target.Ensure(services.width, services.height, kSamples)) return Fail(2, "cannot make the offscreen target");
    renderer->Render(frame, target.drawTarget(), target.width(), target.height());
    target.Resolve();
    if (!window.hidden()) {
      target.BlitTo(0, services.width, services.height);
      window.Present();
    }
    ++frames;
    if (frameLimit > 0 && frames >= frameLimit) break;
    if (!screenshot) {
      pacer.SetTargetFps(source->targetFps());
      pacer.Wait();
    }
  }

  if (screenshot) {
    RgbaImage image;
    image.width = target.width();
    image.height = target.height();
    image.pixels = target.ReadPixels();
    if (!WritePng(options.screenshot, image)) return Fail(1, "cannot write the screenshot " + options.screenshot);
    std::printf("ringfall: wrote %s (%dx%d, %d frames)\n", options.screenshot.c_str(), image.width, image.height,
                frames);
  }
  return DesktopResult{DesktopStatus::Ok, 0};
}

}  // namespace app
