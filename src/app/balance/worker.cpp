// One play of a balance report, in a process of its own: the level is
// played with the bot as `--headless --autoplay --levels 1` would, and what
// happened is counted from the round's events and counters.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/analytics.h"
#include "app/autoplay_bot.h"
#include "app/balance/balance.h"
#include "app/balance/run_result.h"
#include "app/headless_runner.h"
#include "app/program.h"
#include "ball/round_events.h"
#include "ball/round_stats.h"
#include "engine/core/thread_pool.h"
#include "profile/profile.h"
#include "tower/layer_library.h"
#include "tower/tower_controller.h"

namespace ringfall::app {
namespace {

// The pool kind of the layer at `index`: the first and the finish layer by
// place, the others by the pool the tower controller drew them from.
int KindOfLayer(const ringfall::tower::TowerController& base, size_t index) {
  if (index == 0) return PoolKindIndex("first");
  if (index + 1 == base.platforms.size()) return PoolKindIndex("finish");
  if (index >= base.platforms.size() || !base.platforms[index]) return kPoolKinds;
  const std::optional<ringfall::tower::PoolId> pool = base.LayerPool(index);
  return pool ? PoolKindIndex(ringfall::tower::PoolName(*pool)) : kPoolKinds;
}

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

}  // namespace

int RunBalanceWorker(const CliOptions& given) {
  CliOptions options = given;
  options.headless = true;
  options.autoplay = true;
  options.levels = 1;
  if (options.botSkill < 0.0f) options.botSkill = kHumanBotSkill;
  if (options.startLevel < 0) options.startLevel = 0;
  if (!PrepareRun(options)) return 1;

  RunResult result;
  result.attempts = 1;
  RoundStats::Reset();
  bool mixTaken = false;
  const int handle = RoundEvents::Subscribe([&](std::string_view line) {
    const ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
    if (!mixTaken && base && base->platforms.size() > 1) {
      mixTaken = true;
      result.levelType = ringfall::profile::Current().levelType;
      for (size_t i = 0; i < base->platforms.size(); ++i) {
        const int kind = KindOfLayer(*base, i);
        if (kind < kPoolKinds) ++result.poolLayers[static_cast<size_t>(kind)];
      }
    }
    if (StartsWith(line, "smash ")) {
      ++result.smashes;
    } else if (StartsWith(line, "pickup ")) {
      ++result.pickups;
    } else if (StartsWith(line, "restart level")) {
      ++result.attempts;
    } else if (StartsWith(line, "death level")) {
      // "death level L layer I score S": the layer the ball died on.
      const size_t at = line.find(" layer ");
      int layer = -1;
      if (at != std::string_view::npos) std::sscanf(std::string(line.substr(at + 7)).c_str(), "%d", &layer);
      const int kind = base && layer >= 0 ? KindOfLayer(*base, static_cast<size_t>(layer)) : kPoolKinds;
      if (kind < kPoolKinds) ++result.deathsByPool[static_cast<size_t>(kind)];
    }
  });
  const AutoplayResult played = RunAutoplay(options);
  RoundEvents::Unsubscribe(handle);

  result.won = played.won > 0;
  result.deaths = played.deaths;
  result.seconds = static_cast<double>(played.frames) * kHeadlessStep;
  result.bounces = RoundStats::bounces;

  FinishRun();
  engine::ThreadPool::Shared().Shutdown(std::chrono::milliseconds(2000));
  if (played.internalError) return 1;
  std::printf("%s\n", ToJsonLine(result).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace ringfall::app
