/*
 * Reads stored times, revive money and level to decide whether the offer may show.
 */
#include "menus/revive_offer_rules.h"

#include "data/game_config.h"
#include "menus/date_time_text.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

bool HourPassedSince(const std::string& stored, const engine::LocalDateTime& now) {
  const auto then = ParseDateTime(stored);
  if (!then) return true;
  const int64_t passed = SecondsBetween(*then, now);
  // Exactly 3600 seconds counts as passed, 3599 does not. A stored time 1800 seconds ahead still
  // blocks, one 3601 ahead does not.
  return passed >= 3600 || passed < -3600;
}

bool ReviveOfferAllowed(bool sevenDayShown, const engine::LocalDateTime& now) {
  if (!HourPassedSince(ringfall::profile::kSevenDayOpenTime.Get(), now)) return false;
  if (sevenDayShown) return false;
  if (!HourPassedSince(ringfall::profile::kReviveOfferTime.Get(), now)) return false;
  const int money = ringfall::profile::kReviveMoney.Get();
  const int level = ringfall::profile::kCurrentLevel.Get();
  // With a table value of 5, a stored level of 4 gives 5 and fails, while 5 gives 6 and passes.
  return money <= kOfferMaxReviveMoney && GameConfig::Var(GameConfig::ADForReviveLev) < level + 1;
}

}  // namespace ringfall::menus
