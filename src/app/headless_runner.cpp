#include "app/headless_runner.h"

#include "app/ui_dump.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "app/autoplay_bot.h"
#include "app/first_frame_mark.h"
#include "app/replay_runner.h"
#include "ball/game_settings.h"
#include "ball/round_events.h"
#include "cash_rewards/red_packet_auto_player.h"
#include "cash_rewards/red_packet_manager.h"
#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "menus/menu_router.h"
#include "profile/profile.h"
#include "replay/actions.h"
#include "replay/recorder.h"
#include "round/ball_controller.h"
#include "scenes/boot_scene.h"
#include "scenes/game_scene.h"
#include "tower/tower_scene.h"

using ringfall::round::BallController;
using ringfall::round::IRoundAds;

namespace ringfall::app {
namespace {

bool LoadFirstScene() {
  const char* name = engine::SceneManager::HasScene(ringfall::scenes::kGameSceneName)
                         ? ringfall::scenes::kGameSceneName
                         : ringfall::scenes::kBootSceneName;
  return engine::SceneManager::LoadSceneNow(name);
}

constexpr const char* kAutoplayStep = "autoplay";

// The level the run is on, as shown (currentLevel + 1).
int ShownLevel() { return ringfall::profile::Current().level + 1; }

// Moves the stored profile on to the next level, as --start-level would (an
// action, so a record of the run holds it).
void SkipLevel() { replay::Actions::Perform({"skip_level", "", 0}); }

// With cash rewards on, the bot plays the red-packet panels too; the client
// starts when the configuration names its servers.
bool CashRewardsOn() {
  const ringfall::cash_rewards::RedPacketManager* client = ringfall::cash_rewards::RedPacketManager::Instance();
  return client && client->isInit;
}

// The server answers on the wall clock while the run's clock moves with the
// frames: while the cash panels wait for a reply, frames slow down to the
// server's pace so a reply comes within a few frames' time.
void PaceForServer(const ringfall::cash_rewards::RedPacketAutoPlayer& cash) {
  if (CashRewardsOn() && cash.Busy()) std::this_thread::sleep_for(std::chrono::microseconds(500));
}

// Against a server the levels start once its configuration has come and,
// with cash rewards on, the red-packet login has been answered, so a run's
// levels see the server's settings whatever the network's speed. Bounded by
// the wall clock: a server that never answers leaves the local settings.
void AwaitServer(engine::ManualClock& clock) {
  const auto& config = OrvoGames::Config::ConfigManager<Config::OrVoGameConfig>::Instance();
  auto ready = [&] {
    const ringfall::cash_rewards::RedPacketManager* client = ringfall::cash_rewards::RedPacketManager::Instance();
    return config.remoteLoaded() && (!client || !client->isInit || client->playerId != 0);
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ready() && std::chrono::steady_clock::now() < until) {
    clock.Advance(kHeadlessStep);
    engine::Engine::Tick(kHeadlessStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

int CashLandingLayers(const CliOptions& options) {
  return !options.server.empty() && CashRewardsOn() ? GameSettings()->getRedPacketMinLevel : 0;
}

std::string AutoplaySummary(int won, int levels, int deaths, unsigned long long seed) {
  char line[128];
  std::snprintf(line, sizeof line, "levels won: %d/%d, deaths: %d, seed: %llu", won, levels, deaths, seed);
  return line;
}

AutoplayResult RunAutoplay(const CliOptions& options, std::vector<std::string>* events, const AutoplayLimits& limits,
                           replay::Recorder* recorder) {
  engine::EventSystem::InstallInputStage();
  AutoplayResult result;
  result.levels = options.levels;
  // A clock that moves with the frames: the run is the same at any speed.
  engine::ManualClock clock(engine::Time::clock().UnixSeconds());
  engine::Time::SetClock(&clock);
  BallController::ResetRoundState();
  if (recorder) recorder->Begin(RecordHeader(options, false));

  int attempts = 0;
  int deathsHere = 0;
  int levelsDone = 0;
  bool advanceAfterDeath = false;
  const int handle = RoundEvents::Subscribe([&](std::string_view line) {
    if (events) events->emplace_back(line);
    if (line.rfind("win level", 0) == 0) {
      ++result.won;
      ++levelsDone;
      result.deathsPerLevel.push_back(deathsHere);
      deathsHere = 0;
      attempts = 0;
    } else if (line.rfind("death level", 0) == 0) {
      ++result.deaths;
      ++deathsHere;
      if (++attempts >= limits.attemptsPerLevel) advanceAfterDeath = true;
    }
  });

  // Without --ads the bot plays as a player without ads (a run of many levels
  // need not wait for every interstitial). With it the ads of the
  // configuration play through the simulated SDK, which times everything on
  // the frames' unscaled time and draws from the seeded random source, so a
  // seed still gives the same run.
  if (!options.ads) {
    ringfall::scenes::AddGameSceneStep(kAutoplayStep, [](ringfall::scenes::GameScene& scene) {
      if (scene.ball) scene.ball->ads = std::make_shared<IRoundAds>();
      if (ringfall::menus::MenuRouter* menu = engine::Scene::FindObjectOfType<ringfall::menus::MenuRouter>(true))
        menu->ads = std::make_shared<IRoundAds>();
    });
  }
  if (!LoadFirstScene()) {
    std::fprintf(stderr, "ringfall: the game scene could not be built\n");
    result.internalError = true;
  }
  // The cash panels are played only against a given server: without one the
  // client may still start on the packaged settings once their server is
  // found unreachable, at a moment of the wall clock, which must not change
  // how a seed plays.
  engine::GameObject* cashHolder = nullptr;
  engine::Ref<ringfall::cash_rewards::RedPacketAutoPlayer> cash;
  if (!options.server.empty()) {
    cashHolder = engine::GameObject::Create("RedPacketAutoPlayer");
    engine::Object::DontDestroyOnLoad(cashHolder);
    cash = cashHolder->AddComponent<ringfall::cash_rewards::RedPacketAutoPlayer>();
  }
  if (!options.server.empty() && !result.internalError) AwaitServer(clock);
  AutoplayBot bot(BotSkill{options.botSkill < 0.0f ? 1.0f : options.botSkill, options.seed});
  bot.watchAds = options.ads;
  bot.hellStage = options.hellStage;
  const long long frameLimit = static_cast<long long>(options.levels) * limits.attemptsPerLevel *
                                   static_cast<long long>(limits.attemptSeconds / kHeadlessStep) +
                               600;
  long long frames = 0;
  int attemptFrames = 0;
  // The level is lost: the run goes on with the next one, which the next
  // reload of the scene builds.
  auto giveUp = [&] {
    advanceAfterDeath = false;
    attempts = 0;
    ++levelsDone;
    result.deathsPerLevel.push_back(deathsHere);
    deathsHere = 0;
    if (events) events->push_back("level skipped " + std::to_string(ShownLevel()));
    SkipLevel();
  };
  while (!result.internalError && levelsDone < options.levels) {
    if (advanceAfterDeath && BallController::roundState.state == BallController::PlayState::Dead) {
      giveUp();
      if (levelsDone >= options.levels) break;
    }
    BallController* ball = BallController::Instance();
    if (ball && BallController::roundState.state == BallController::PlayState::Playing && ball->isActive) {
      if (++attemptFrames > static_cast<int>(limits.attemptSeconds / kHeadlessStep)) {
        // A round that never ends (no way down): leave for the home screen and try again.
        attemptFrames = 0;
        if (events) events->push_back("stuck level " + std::to_string(ShownLevel()));
        if (++attempts >= limits.attemptsPerLevel) giveUp();
        if (levelsDone >= options.levels) break;
        replay::Actions::Perform({"go_home", "", 0});
      }
    } else {
      attemptFrames = 0;
    }
    bot.landAfterLayers = CashLandingLayers(options);
    bot.Step();
    clock.Advance(kHeadlessStep);
    if (recorder) recorder->BeforeTick();
    engine::Engine::Tick(kHeadlessStep);
    if (cash) PaceForServer(*cash);
    if (++frames > frameLimit) {
      std::fprintf(stderr, "ringfall: autoplay made no progress after %lld frames\n", frames);
      result.internalError = true;
    }
  }
  bot.Release();
  // The levels are done: what the cash panels started is seen through (an
  // open or a withdrawal waiting for its reply), for a bounded time.
  const auto drainUntil = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!result.internalError && cash && CashRewardsOn() && cash->Busy() &&
         std::chrono::steady_clock::now() < drainUntil) {
    clock.Advance(kHeadlessStep);
    if (recorder) recorder->BeforeTick();
    engine::Engine::Tick(kHeadlessStep);
    PaceForServer(*cash);
  }
  if (cash && CashRewardsOn()) result.redPackets = cash->Summary();
  if (cashHolder) engine::Object::Destroy(cashHolder);
  result.frames = frames;
  ringfall::scenes::RemoveGameSceneStep(kAutoplayStep);
  RoundEvents::Unsubscribe(handle);
  engine::Time::SetClock(nullptr);
  result.summary = AutoplaySummary(result.won, result.levels, result.deaths, options.seed);
  return result;
}

namespace {

// A run whose progress was not saved says so last and fails: a script must
// not read it as a good run.
int WithSavingChecked(int code) {
  const std::string problem = engine::PlayerPrefs::SavingProblem();
  if (problem.empty()) return code;
  std::printf("progress not saved: %s\n", problem.c_str());
  std::fflush(stdout);
  return code == 0 ? 1 : code;
}

}  // namespace

int RunHeadless(const CliOptions& options) {
  // Pointer events (the bot's finger) reach the game at the input stage.
  engine::EventSystem::InstallInputStage();
  replay::Recorder recorder;
  replay::Recorder* record = options.record.empty() ? nullptr : &recorder;
  if (options.autoplay && options.levels > 0) {
    const AutoplayResult result = RunAutoplay(options, nullptr, {}, record);
    std::printf("%s\n", result.summary.c_str());
    if (!result.redPackets.empty()) std::printf("%s\n", result.redPackets.c_str());
    std::fflush(stdout);
    if (record && !result.internalError && !SaveRecord(options.record, recorder.Take())) return 1;
    return WithSavingChecked(result.internalError ? 1 : 0);
  }
  // A recorded run keeps a clock that moves with its frames.
  engine::ManualClock clock(engine::Time::clock().UnixSeconds());
  if (record) {
    engine::Time::SetClock(&clock);
    recorder.Begin(RecordHeader(options, false));
  }
  if (!LoadFirstScene()) {
    std::fprintf(stderr, "ringfall: the start-up scene could not be built\n");
    return 1;
  }
  // Without a frame limit a plain headless run shows the start-up and stops.
  const int frames = options.frames > 0 ? options.frames : 120;
  AutoplayBot bot(BotSkill{options.botSkill < 0.0f ? 1.0f : options.botSkill, options.seed});
  for (int i = 0; i < frames; ++i) {
    if (i == 1 && !options.autoplay) replay::Actions::Perform({"start_play", "", 0});  // build the level's tower
    if (options.autoplay) bot.Step();
    if (record) {
      clock.Advance(kHeadlessStep);
      recorder.BeforeTick();
    }
    engine::Engine::Tick(kHeadlessStep);
    MarkFirstFrame();
  }
  bot.Release();
  if (record) {
    recorder.Stop();
    engine::Time::SetClock(nullptr);
    if (!SaveRecord(options.record, recorder.Take())) return 1;
  }
  if (!options.uiDump.empty()) {
    std::string error;
    if (!WriteUiDump(options.uiDump, error)) {
      std::fprintf(stderr, "ringfall: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("%s\n", ringfall::scenes::DescribeProfile().c_str());
  if (engine::SceneManager::activeSceneName() == ringfall::scenes::kGameSceneName) {
    std::printf("%s\n", ringfall::tower::DescribeTower().c_str());
  }
  std::fflush(stdout);
  return WithSavingChecked(0);
}

}  // namespace ringfall::app
