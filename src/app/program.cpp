#include "app/program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ads/sdk/simulated_ad_sdk.h"
#include "analytics/analytics.h"
#include "app/fps_log.h"
#include "app/headless_runner.h"
#include "app/profile_location.h"
#include "app/replay_runner.h"
#include "cash_rewards/panel_preview.h"
#include "config/config_consumers.h"
#include "config/config_endpoint.h"
#include "config/config_fetch.h"
#include "config/config_manager.h"
#include "config/game_config_helper.h"
#include "config/game_config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/thread_pool.h"
#include "engine/crypto/secure_random.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/net/http_client.h"
#include "engine/net/network_access.h"
#include "engine/net/retry_backoff.h"
#include "engine/physics/physics.h"
#include "engine/render/null_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/storage/player_prefs.h"
#include "menus/screen_opener.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "replay/local_services.h"
#include "round/ball_controller.h"
#include "scenes/ads_wiring.h"
#include "scenes/boot_scene.h"
#include "scenes/cash_rewards_wiring.h"

using ringfall::round::BallController;

namespace ringfall::app {

namespace {

constexpr const char* kNoServer = "no --server given, the packaged configuration is used";

// Without a server: the packaged configuration, ads from it, and none of the
// features that need a server (cash rewards and their tips; reports are
// never started without one).
void UseOfflineServices() {
  replay::UseLocalConfiguration(kNoServer);
  ::Config::ConfigConsumers& consumers = ::Config::ConfigConsumers::Get();
  consumers.startRedPacket = nullptr;
  consumers.setRedPacketTips = nullptr;
}

}  // namespace

bool PrepareRun(const CliOptions& options) {
  engine::Log::SetEchoLevel(options.verbose ? engine::LogType::Info : engine::LogType::Warning);
  engine::Random::Seed(options.seed);
  if (!options.lang.empty()) {
    const std::string name = engine::Device::LanguageNameFromCode(options.lang);
    if (name == "Unknown") {
      std::fprintf(stderr, "ringfall: unknown language code '%s', using the system language\n", options.lang.c_str());
    } else {
      engine::Device::SetSystemLanguage(name);
    }
  }
  const auto resolvedProfile = ResolveProfileDir(options.profileDir);
  if (!resolvedProfile) {
    std::fprintf(stderr, "ringfall: %s\n", resolvedProfile.error().c_str());
    return false;
  }
  const std::string& profileDir = *resolvedProfile;
  const std::string store = (std::filesystem::path(profileDir) / "prefs.sqlite").string();
  // A store that cannot be used says so itself (one error line); the run
  // plays on from memory and its summary repeats it.
  engine::PlayerPrefs::Open(store);
  // The desktop stands in for a phone's unique id with one made once per
  // profile, so two installs never report as the same device.
  std::string deviceId = ringfall::profile::kDeviceId.Get();
  if (deviceId.empty()) {
    deviceId = engine::NewGuid();
    if (!deviceId.empty()) ringfall::profile::kDeviceId.Set(deviceId);
  }
  if (!deviceId.empty()) engine::Device::SetDeviceUniqueIdentifier(deviceId);
  // Retries wait on the wall clock (a headless run's clock races ahead of
  // it), with jitter that differs between installs.
  static engine::SystemClock wallClock;
  engine::RetryClock::Install(&wallClock);
  engine::RetryClock::SeedJitter(std::hash<std::string>{}(deviceId));
  // Without --server nothing goes out (no socket, no name lookup); with it,
  // only https to that server and the hosts its configuration names.
  if (options.server.empty()) {
    engine::NetworkAccess::SetOffline();
  } else if (!engine::NetworkAccess::SetServer(options.server) ||
             !OrvoGames::Config::ConfigEndpoint::Override(options.server, options.caFile)) {
    std::fprintf(stderr, "ringfall: --server must be an https:// address with a host\n");
    return false;
  }
  // An empty CA file verifies against the system's trust store.
  engine::HttpClient::SetDefaultCaFile(options.caFile);
  if (!options.fpsLog.empty()) {
    if (const auto started = FpsLog::Start(options.fpsLog); !started) {
      std::fprintf(stderr, "ringfall: %s\n", started.error().c_str());
      return false;
    }
  }
  ringfall::profile::Current().resetRequested = options.resetProfile;
  BallController::devTools = options.dev;
  if (options.startLevel >= 0) ringfall::profile::kCurrentLevel.Set(options.startLevel);
  // A headless run lays the interface out for the window it stands in for.
  if (options.headless && options.windowWidth > 0)
    engine::Device::SetScreenSize(options.windowWidth, options.windowHeight);
  engine::Physics::Install();
  if (options.headless) {
    // Headless frames still build the render list, so draw counts are real.
    static engine::NullRenderer nullRenderer;
    engine::Rendering::Install(nullRenderer);
  }
  ringfall::scenes::RegisterBootScene();
  // Reports go to the server given on the command line; none without one.
  OrvoGames::Tracking::StartReporting({profileDir, options.server});
  if (options.forceError) {
    // Error reports are switched on by the first published configuration, so
    // the forced error waits for it.
    static int listener = 0;
    if (listener == 0) {
      listener = OrvoGames::Config::GameConfigHelper::AddPublishedListener([](const auto&) {
        static bool sent = false;
        if (!sent) {
          sent = true;
          engine::Log::Error("[Program] forced error report (--force-error)");
        }
      });
    }
  }
  ringfall::scenes::InstallAds();
  // The red-packet client starts when the configuration names its servers;
  // its packets open through the rewarded-video prompt.
  ringfall::scenes::InstallRedPacketHooks(&ringfall::scenes::CashRewardAdListener());
  if (!options.screen.empty()) {
    engine::GameObject* opener = engine::GameObject::Create("ScreenOpener");
    engine::Object::DontDestroyOnLoad(opener);
    opener->AddComponent<ringfall::menus::ScreenOpener>()->screen = options.screen;
  }
  if (!options.redPacketPanel.empty()) {
    engine::GameObject* preview = engine::GameObject::Create("RedPacketPanelPreview");
    engine::Object::DontDestroyOnLoad(preview);
    preview->AddComponent<ringfall::cash_rewards::RedPacketPanelPreview>()->panel = options.redPacketPanel;
  }
  // The configuration owner is persistent: it starts with the first frame and
  // outlives every scene load.
  Config::GameConfigManager::Instance();
  // A recorded or replayed run, and the bot's run without a server (and
  // without --ads, whose simulated SDK runs on a fixed seed), play on
  // the local configuration without ads or the cash-reward client: a fetch
  // of the built-in address fails (or the client starts) at a moment set by
  // the network, so two runs of one seed would part there.
  const bool botOffline = options.autoplay && options.server.empty();
  if (!options.record.empty() || !options.replay.empty()) {
    replay::UseLocalServicesOnly();
  } else if (botOffline && !options.ads) {
    replay::UseLocalServicesOnly(kNoServer);
  } else if (options.server.empty()) {
    // With --ads (or a player) the same, but the ads stay: they start from the
    // local configuration on the first frames.
    UseOfflineServices();
  }
  return true;
}

void FinishRun() {
  // Queued reports get a bounded time to go out while the engine still runs.
  OrvoGames::Tracking::FinishReporting();
  FpsLog::Stop();
  // The ad SDK's thread stops while the engine it pumps in still runs.
  ringfall::ads::sdk::SimulatedAdSdk::Install(nullptr);
  engine::Engine::Shutdown();
  OrvoGames::Config::ConfigEndpoint::ClearOverride();
  engine::NetworkAccess::Reset();
  engine::RetryClock::Install(nullptr);
  engine::PlayerPrefs::Close();
}

int RunProgram(const CliOptions& options) {
  if (!options.replay.empty()) return RunReplayProgram(options);
  // What stops PrepareRun is an unusable argument (profile folder, server,
  // timing log), which exits 2 as every bad argument does.
  if (!PrepareRun(options)) return 2;
  const int code = RunHeadless(options);
  FinishRun();
  // Requests still running get a short grace period. The shared pool is not
  // restarted, so this is for process exit.
  engine::ThreadPool::Shared().Shutdown(std::chrono::milliseconds(2000));
  return code;
}

}  // namespace ringfall::app
