#pragma once
// When the hourly offer "watch a video for revive money" may show: not
// within an hour of the seven-day panel's opening or of the last offer
// taken, not while the seven-day panel is up, only for players with little
// revive money past the configured level.

#include <string>

#include "engine/core/clock.h"

namespace ringfall::menus {

inline constexpr int kOfferMaxReviveMoney = 22;

// A stored time from which an hour has passed by `now`. Empty or unreadable
// counts as passed (absent); so does a time more than an hour ahead of `now`
// (a clock set back), which could otherwise hide the offer for good.
bool HourPassedSince(const std::string& stored, const engine::LocalDateTime& now);

// The offer's show check, from the store and the variable table.
bool ReviveOfferAllowed(bool sevenDayShown, const engine::LocalDateTime& now);

}  // namespace ringfall::menus
