/*
 * Decides when the daily reward is due and what the seven-day panel shows. GrantDailyReward writes
 * the stored date and day count; DailyRewardCollected and DailyStatusText read those stored values
 * back, while ComputeDayCell works from its arguments and the localized texts. Days are compared
 * by calendar date in the time the caller passes, so callers must agree on one clock.
 */
#include "menus/daily_login.h"

#include <cstdint>
#include <string>

#include "data/csv.h"
#include "data/profile_codec.h"
#include "engine/core/log.h"
#include "i18n/language_localization_manager.h"
#include "menus/date_time_text.h"
#include "menus/gift_shop_rules.h"
#include "menus/text_cat.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

bool GrantDailyReward(const engine::LocalDateTime& now) {
  ringfall::profile::Current().rewardDays = ringfall::profile::kRewardDays.Get();
  ringfall::profile::Current().lastReward = ringfall::profile::kLastReward.Get();
  ringfall::profile::Current().rewardsGot = ringfall::profile::kRewardsGot.Get();
  // A stored -3 becomes 0 here and day 1 at the next grant, first-day extra included.
  if (ringfall::profile::Current().rewardDays < 0) ringfall::profile::Current().rewardDays = 0;

  const auto last = profile_codec::ParseStamp(ringfall::profile::Current().lastReward);
  if (!last && !ringfall::profile::Current().lastReward.empty()) {
    engine::Log::Warning("[Daily] stored reward date '" + ringfall::profile::Current().lastReward +
                         "' is unreadable; granting afresh");
  }
  // Only the date counts: a grant at 23:50 does not block one at 00:10. The counters above are
  // loaded even when nothing is granted.
  if (last && last->year == now.year && last->month == now.month && last->day == now.day) return false;

  ringfall::profile::kFailCount.Set(0);
  ringfall::profile::kReviveCount.Set(0);
  // The count stops at INT32_MAX, as adding 1 there would overflow a signed integer.
  ringfall::profile::Current().rewardDays = ringfall::profile::Current().rewardDays == INT32_MAX
                                                ? INT32_MAX
                                                : ringfall::profile::Current().rewardDays + 1;
  ringfall::profile::kRewardDays.Set(ringfall::profile::Current().rewardDays);
  ringfall::profile::Current().lastReward = profile_codec::FormatStamp(profile_codec::StampOf(now));
  ringfall::profile::kLastReward.Set(ringfall::profile::Current().lastReward);
  ringfall::profile::kRewardsGot.Set(0);
  ringfall::profile::Current().rewardsGot = 1;
  ringfall::profile::kRewardsGot.Set(1);
  ringfall::profile::Current().AddStamina(kDailyStamina, false);
  // Tested after the increment, so 1 means the first grant.
  if (ringfall::profile::Current().rewardDays == 1) ringfall::profile::Current().AddReviveMoney(kFirstDayReviveMoney);
  engine::Log::Info(ringfall::menus::Cat("[Daily] day ", ringfall::profile::Current().rewardDays) + " reward granted");
  return true;
}

// Reads the stored date, not the profile's copy, so GrantDailyReward need not have run first. An
// empty or unreadable date gives false.
bool DailyRewardCollected(const engine::LocalDateTime& now) {
  const auto last = profile_codec::ParseStamp(ringfall::profile::kLastReward.Get());
  return last && last->year == now.year && last->month == now.month && last->day == now.day;
}

std::string DailyStatusText(const engine::LocalDateTime& now) {
  ringfall::i18n::LanguageLocalizationManager* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  if (!DailyRewardCollected(now)) return texts->GetString("DAILY_NEXT");
  const std::string stamina = std::to_string(kDailyStamina);
  // The first day's grant has the revive hearts too.
  if (ringfall::profile::kRewardDays.Get() == 1) {
    return texts->GetString("DAILY_COLLECTED_FIRST", stamina, std::to_string(kFirstDayReviveMoney));
  }
  return texts->GetString("DAILY_COLLECTED", stamina);
}

// Row 1 is day 1 and lands at index 0; row 8 lands at index 7.
std::vector<GiftItem> ParseSevenDayTable(const CSV& table) {
  std::vector<GiftItem> days;
  for (int row = 1; row <= table.length; ++row) days.push_back(ParseRewards(table, row));
  return days;
}

// Sets the marks by comparing `day` with n. With n = 3, day 2 is masked and collected, day 3 is
// today's and day 4 is only masked. From n = 8 on, all seven days are below n and so collected,
// unless the last block reopens day 7.
DayCell ComputeDayCell(int day, int n, const std::vector<GiftItem>& table, const std::string& signLoopDate,
                       const engine::LocalDateTime& today) {
  DayCell cell;
  if (day < 1 || day > 7) return cell;
  cell.drawn = true;
  const GiftItem empty;
  // A day beyond the table's end reads an empty entry instead of indexing out of range.
  const GiftItem& entry = static_cast<size_t>(day - 1) < table.size() ? table[day - 1] : empty;
  cell.countText = ringfall::menus::Cat("x", entry.amount(GiftItemType::Revive));
  auto* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  cell.dayText = texts->GetString(day == 7 ? "7_DAY" : "X_DAY", std::to_string(day));
  if (day < n) {
    cell.mask = cell.collected = true;
  } else if (day == n) {
    cell.today = true;
  } else {
    cell.mask = true;
  }
  cell.stamina = entry.amount(GiftItemType::Spirit);
  if (day == 7 && n >= 8) {
    cell.loopCell = true;
    const auto claimed = ParseDateTime(signLoopDate);
    // True when the last claim lies on an earlier day, by year, then month, then day, so 31
    // December comes before the next 1 January. After a claim today the cell keeps the mask and
    // collected mark set above.
    const bool before = !claimed || claimed->year < today.year ||
                        (claimed->year == today.year &&
                         (claimed->month < today.month || (claimed->month == today.month && claimed->day < today.day)));
    if (before) {
      cell.today = true;
      cell.mask = cell.collected = false;
      cell.loopReady = true;
      cell.stamina = table.size() > 7 ? table[7].amount(GiftItemType::Spirit) : 0;
    }
  }
  return cell;
}

}  // namespace ringfall::menus
