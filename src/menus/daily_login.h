#pragma once
// Daily login rewards: the grant made once per calendar day when the game
// scene starts, and what each cell of the seven-day panel shows. The counters
// are profile values ("rewardsTimes", "lastrewards", "rewardsGot").

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "menus/gift_item.h"

class CSV;

namespace ringfall::menus {

// Stamina granted each day, and revive money on the very first grant.
inline constexpr int kDailyStamina = 10;
inline constexpr int kFirstDayReviveMoney = 3;

// Loads the counters into the profile and grants today's reward unless the
// stored "lastrewards" is today's date. An unreadable stored date counts as
// absent. True when a reward was granted.
bool GrantDailyReward(const engine::LocalDateTime& now);
// Whether today's reward was granted already (the last grant's date is today).
bool DailyRewardCollected(const engine::LocalDateTime& now);
// What the seven-day panel says about today: what was granted and that it is collected.
std::string DailyStatusText(const engine::LocalDateTime& now);

// The seven-day table: entry d - 1 for day d, entry 7 the repeating reward.
std::vector<GiftItem> ParseSevenDayTable(const CSV& table);

struct DayCell {
  bool drawn = false;      // day 1 to 7
  std::string countText;   // "x" + revive money
  std::string dayText;     // localized day title
  bool mask = false;       // "mengban"
  bool collected = false;  // "picHasGot"
  bool today = false;      // "nice"
  int stamina = 0;         // amount shown on the seventh-day stamina label
  bool loopCell = false;   // the seventh cell after the first week
  bool loopReady = false;  // ... and its repeating reward is today's
};

// Cell `day` with n = rewardsTimes. `signLoopDate` is the stored
// "SignLoopDate" (empty or unreadable: never claimed).
DayCell ComputeDayCell(int day, int n, const std::vector<GiftItem>& table, const std::string& signLoopDate,
                       const engine::LocalDateTime& today);

}  // namespace ringfall::menus
