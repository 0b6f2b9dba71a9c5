#include "menus/daily_login.h"

#include <cstdint>
#include <string>

#include "data/base_profile.h"
#include "data/csv.h"
#include "data/profile_codec.h"
#include "engine/core/log.h"
#include "i18n/language_localization_manager.h"
#include "menus/date_time_text.h"
#include "menus/gift_shop_rules.h"
#include "menus/text_cat.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

bool GrantDailyReward(const engine::LocalDateTime& now) {
  BaseProfile::rewardsTimes = ringfall::profile::kRewardDays.Get();
  BaseProfile::lastrewards = ringfall::profile::kLastReward.Get();
  BaseProfile::rewardsGot = ringfall::profile::kRewardsGot.Get();
  if (BaseProfile::rewardsTimes < 0) BaseProfile::rewardsTimes = 0;

  const auto last = profile_codec::ParseStamp(BaseProfile::lastrewards);
  if (!last && !BaseProfile::lastrewards.empty()) {
    engine::Log::Warning("[Daily] stored reward date '" + BaseProfile::lastrewards + "' is unreadable; granting afresh");
  }
  if (last && last->year == now.year && last->month == now.month && last->day == now.day) return false;

  ringfall::profile::kFailCount.Set(0);
  ringfall::profile::kReviveCount.Set(0);
  BaseProfile::rewardsTimes = BaseProfile::rewardsTimes == INT32_MAX ? INT32_MAX : BaseProfile::rewardsTimes + 1;
  ringfall::profile::kRewardDays.Set(BaseProfile::rewardsTimes);
  BaseProfile::lastrewards = profile_codec::FormatStamp(profile_codec::StampOf(now));
  ringfall::profile::kLastReward.Set(BaseProfile::lastrewards);
  ringfall::profile::kRewardsGot.Set(0);
  BaseProfile::rewardsGot = 1;
  ringfall::profile::kRewardsGot.Set(1);
  BaseProfile::AddUserSprite(kDailyStamina, false);
  if (BaseProfile::rewardsTimes == 1) BaseProfile::AddRiviveMoney(kFirstDayReviveMoney);
  engine::Log::Info(ringfall::menus::Cat("[Daily] day ", BaseProfile::rewardsTimes) + " reward granted");
  return true;
}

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

std::vector<GiftItem> ParseSevenDayTable(const CSV& table) {
  std::vector<GiftItem> days;
  for (int row = 1; row <= table.length; ++row) days.push_back(ParseRewards(table, row));
  return days;
}

DayCell ComputeDayCell(int day, int n, const std::vector<GiftItem>& table, const std::string& signLoopDate,
                       const engine::LocalDateTime& today) {
  DayCell cell;
  if (day < 1 || day > 7) return cell;
  cell.drawn = true;
  const GiftItem empty;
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
