#include "app/desktop_app.h"

#include <algorithm>
#include <cstdio>

#include "ads/desktop/desktop_ad_presenter.h"
#include "app/audio/sdl_audio.h"
#include "app/autoplay_bot.h"
#include "app/first_frame_mark.h"
#include "app/gl/framebuffer.h"
#include "app/headless_runner.h"
#include "app/image/png_file.h"
#include "app/keyboard_turn.h"
#include "app/preview/preview_scene.h"
#include "app/program.h"
#include "app/render/gl_renderer.h"
#include "app/render/sprite_library.h"
#include "app/text/text_renderer.h"
#include "app/ui_dump.h"
#include "app/window/app_events.h"
#include "app/window/focus_forward.h"
#include "app/window/frame_pacer.h"
#include "app/window/text_field_hooks.h"
#include "app/window/window.h"
#include "app/window_replay.h"
#include "cash_rewards/red_packet_auto_player.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/render/rendering.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_measurer.h"
#include "menus/key_actions.h"
#include "scenes/game_scene.h"

namespace ringfall::app {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kTargetFps = 60;  // the game's frame-rate target

DesktopResult Fail(int code, const std::string& message) {
  std::fprintf(stderr, "ringfall: %s\n", message.c_str());
  return DesktopResult{DesktopStatus::Failed, code};
}

// Everything the loop owns, torn down in the right order: the engine's
// objects and hooks before the renderer, the renderer before the context.
struct Session {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<TextRenderer> text;
  std::unique_ptr<SdlAudioBackend> audio;
  SpriteLibrary sprites;
  Framebuffer target;
  PreviewContext preview;
  bool runStarted = false;
  std::unique_ptr<WindowReplay> replay;  // recording / replay of the run

  ~Session() {
    replay.reset();
    if (audio) engine::Audio::SetBackend(nullptr);
    engine::Engine::SetRenderHook(nullptr);
    engine::Engine::SetInputHook(nullptr);
    if (text) engine::TextMeasurer::Install(nullptr);
    AppEvents::Clear();
    if (runStarted) ringfall::ads::desktop::RemoveDesktopAdPresenter();
    if (runStarted) FinishRun();
  }
};

}  // namespace

DesktopResult RunDesktop(const CliOptions& options) {
  const bool screenshot = !options.screenshot.empty();
  // A screenshot is a fixed number of frames, on a hidden window.
  const int frameLimit = options.frames > 0 ? options.frames : (screenshot ? 1 : 0);

  WindowConfig config;
  if (options.windowWidth > 0) {
    config.width = options.windowWidth;
    config.height = options.windowHeight;
  }
  config.hidden = screenshot;
  config.acceptHeadlessDriver = screenshot;
  WindowOpenResult opened = Window::Open(config);
  if (opened.status == WindowStatus::NoDisplay) {
    if (screenshot) return Fail(1, "cannot take a screenshot: " + opened.message);
    std::fprintf(stderr, "ringfall: %s; running headless\n", opened.message.c_str());
    return DesktopResult{DesktopStatus::NoDisplay, 0};
  }
  if (opened.status == WindowStatus::NoGl) return Fail(2, opened.message);

  Session s;
  s.window = std::move(opened.window);
  s.renderer = GlRenderer::Create();
  if (!s.renderer) return Fail(2, "the GL renderer cannot start on this context (see the error above)");
  engine::Log::Info("window: " + s.renderer->context().versionText + " on " + s.renderer->context().renderer +
                    " (SDL video: " + s.window->videoDriver() + ")");
  s.text = TextRenderer::Create();  // logs its own error; the interface then has no text
  if (s.text) {
    s.text->SetAtlasTexture(s.renderer->SyncAtlas(s.text->atlas()));
    s.renderer->SetTextRenderer(s.text.get());
  }
  s.sprites.LoadFolder(*s.renderer, AssetFolder("Sprites"));
  // 4x multisampling, except for live frames on a CPU rasteriser where it
  // would not fit the frame budget; a screenshot has time for it.
  const int samples = screenshot || !IsSoftwareRenderer(s.renderer->context()) ? 4 : 1;
  // Without a device (or for a screenshot) the engine keeps its silent backend.
  if (!screenshot) s.audio = SdlAudioBackend::Open(AssetFolder("Sounds"));
  if (s.audio) engine::Audio::SetBackend(s.audio.get());

  s.replay = std::make_unique<WindowReplay>();
  // A replay that cannot be played exits 1; an unusable argument 2.
  if (!s.replay->Prepare(options)) return DesktopResult{DesktopStatus::Failed, options.replay.empty() ? 2 : 1};
  s.runStarted = true;
  // Ads show in the window (full-screen panel, banner strip, native card), and
  // the window's focus is the app going to the background and back.
  // With --autoplay the bot plays in the window and the ads close themselves
  // when their countdown ends.
  ringfall::ads::desktop::InstallDesktopAdPresenter(options.autoplay);
  ConnectFocusToGame();
  // Labels lay out with the font they are drawn in; the pointer reaches the
  // game through engine::Input at the frame's input stage.
  if (s.text) engine::TextMeasurer::Install(&s.text->measurer());
  engine::EventSystem::InstallInputStage();
  s.preview = PreviewContext{&s.renderer->extras(), static_cast<uint32_t>(options.seed), 0};
  // The game scene; the preview only when the game's cannot be built.
  RegisterPreviewScene(s.preview);
  ringfall::scenes::RegisterGameScene();
  const engine::Clock& realClock = engine::Time::clock();
  s.replay->Start(realClock);
  if (!engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName)) {
    engine::Log::Warning("window: the game scene could not be built, showing the preview scene");
    if (!engine::SceneManager::LoadSceneNow(kPreviewSceneName)) return Fail(1, "no scene could be built");
  }
  engine::Rendering::Install(*s.renderer);
  engine::Audio::PlayMusic("music");

  WindowHooks hooks;
  WindowReplay* replay = s.replay.get();
  hooks.onBack = [replay] { replay->Back(); };
  hooks.onFocusChanged = [replay](bool foreground) { replay->FocusChanged(foreground); };
  hooks.onSaveReplay = [replay] { replay->SaveLastDeath(); };
  // The keyboard: Esc is the phone's back key, Space / Enter a tap on the
  // screen's main button, the arrows and A / D turn the tower; the wheel scrolls lists.
  AppEvents::AddBackHandler([] { ringfall::menus::PressBackKey(); });
  hooks.onConfirm = [replay] { replay->Confirm(); };
  KeyboardTurn keys;
  hooks.onTurnKey = [&keys](int direction, bool down) { keys.SetKey(direction, down); };
  hooks.onScroll = [](float lines, float x, float y) { engine::EventSystem::Scroll({x, y}, lines); };
  const auto focus = hooks.onFocusChanged;
  hooks.onFocusChanged = [focus, &keys](bool foreground) {
    if (!foreground) keys.Release();
    if (focus) focus(foreground);
  };
  ConnectTextFields(hooks);
  // Typed text reaches the game through actions, so records hold it too.
  replay->RouteTextInput(hooks);
  AutoplayBot bot(BotSkill{options.botSkill < 0.0f ? 1.0f : options.botSkill, options.seed});
  // A recorded run has no ads (their SDK answers on its own threads); a
  // replay has no bot (the record holds its input).
  bot.watchAds = options.record.empty();
  const bool botPlays = options.autoplay && !replay->replaying();
  // Against a server the bot plays the cash panels too.
  if (botPlays && !options.server.empty()) {
    engine::GameObject* cash = engine::GameObject::Create("RedPacketAutoPlayer");
    engine::Object::DontDestroyOnLoad(cash);
    cash->AddComponent<ringfall::cash_rewards::RedPacketAutoPlayer>();
  }
  FramePacer pacer(realClock);
  pacer.SetTargetFps(kTargetFps);
  double last = realClock.RealSeconds();
  int frames = 0;
  while (true) {
    if (!s.window->PumpEvents(hooks)) break;
    const double now = realClock.RealSeconds();
    const float measured = screenshot ? kFixedStep : static_cast<float>(std::clamp(now - last, 0.0, 0.1));
    last = now;
    if (replay->replaying() && replay->replayDone()) break;
    // The bot's presses come before the frame's clock, as in a headless run.
    if (botPlays) {
      bot.landAfterLayers = CashLandingLayers(options);
      bot.Step();
    }
    keys.Step(measured);
    const float dt = replay->BeforeTick(measured);

    const int width = s.window->drawableWidth(), height = s.window->drawableHeight();
    // Without multisampling a shown frame is drawn straight into the window
    // (a copy of every pixel less); screenshots and multisampled frames go
    // through the offscreen target.
    const bool direct = samples == 1 && !s.window->hidden();
    if (direct) {
      s.renderer->SetTarget(0, width, height);
    } else {
      if (!s.target.Ensure(width, height, samples)) return Fail(2, "cannot make the offscreen target");
      s.renderer->SetTarget(s.target.drawTarget(), width, height);
    }
    s.renderer->extras().Clear();
    engine::Engine::Tick(dt);  // its render stage draws into the target
    replay->AfterTick();
    if (!direct) s.target.Resolve();
    if (!s.window->hidden()) {
      if (!direct) s.target.BlitTo(0, width, height);
      s.window->Present();
    }
    MarkFirstFrame();
    ++frames;
    if (frameLimit > 0 && frames >= frameLimit) break;
    if (!screenshot) pacer.Wait();
  }

  bot.Release();
  keys.Release();
  if (!options.uiDump.empty()) {
    std::string error;
    if (!WriteUiDump(options.uiDump, error)) return Fail(1, error);
  }
  const int replayCode = replay->Finish();
  if (screenshot) {
    RgbaImage image;
    image.width = s.target.width();
    image.height = s.target.height();
    image.pixels = s.target.ReadPixels();
    if (!WritePng(options.screenshot, image)) return Fail(1, "cannot write the screenshot " + options.screenshot);
    std::printf("ringfall: wrote %s (%dx%d, %d frames)\n", options.screenshot.c_str(), image.width, image.height,
                frames);
  }
  return DesktopResult{replayCode == 0 ? DesktopStatus::Ok : DesktopStatus::Failed, replayCode};
}

}  // namespace ringfall::app
