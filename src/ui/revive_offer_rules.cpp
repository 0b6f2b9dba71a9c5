/*
 * Decides from stored times and counters whether the revive offer may show; both hour limits go
 * through HourPassedSince, and every condition must hold.
 */
#include "ui/revive_offer_rules.h"

#include "data/game_config.h"
#include "engine/storage/player_prefs.h"
#include "ui/date_time_text.h"

namespace ui {

bool HourPassedSince(const std::string& stored, const engine::LocalDateTime& now) {
  const auto then = ParseDateTime(stored);
  if (!then) return true;
  const int64_t passed = SecondsBetween(*then, now);
  // 3599 seconds is too early and 3600 passes; a stored time 3600 seconds ahead still blocks, 3601
  // does not.
  return passed >= 3600 || passed < -3600;
}

bool ReviveOfferAllowed(bool sevenDayShown, const engine::LocalDateTime& now) {
  using engine::PlayerPrefs;
  if (!HourPassedSince(PlayerPrefs::GetString("7dayUIOpenTime", ""), now)) return false;
  if (sevenDayShown) return false;
  if (!HourPassedSince(PlayerPrefs::GetString(kOfferTimeKey, ""), now)) return false;
  const int money = PlayerPrefs::GetInt("revivemoney", 0);
  const int level = PlayerPrefs::GetInt("currentLevel", 0);
  // Money of 22 passes and 23 fails. With the variable at 5, level 4 fails (5 < 5) and level 5
  // passes (5 < 6).
  return money <= kOfferMaxReviveMoney && GameConfig::Var(GameConfig::ADForReviveLev) < level + 1;
}

}  // namespace ui
