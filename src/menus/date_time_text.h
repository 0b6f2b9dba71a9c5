#pragma once
// The stored form of a local date-time that the stamina clock, the revive
// offer and the gift timers keep in the preferences store:
// "yyyy-MM-dd   HH:mm:ss" (three blanks between date and time), digits only,
// the same on every machine whatever its locale. A text in any other form
// does not parse, and callers treat it as absent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace ringfall::menus {

// The "null" text the stamina clock stores while it is stopped.
inline constexpr const char* kNullTime = "null";

std::string FormatDateTime(const engine::LocalDateTime& t);
// Exactly the form FormatDateTime writes, each field in its calendar range
// (the day checked against its month). A date alone ("yyyy-MM-dd") reads as
// its midnight.
std::optional<engine::LocalDateTime> ParseDateTime(std::string_view text);
// Seconds from `from` to `to`, both local times; negative when `to` is earlier.
int64_t SecondsBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to);
// Now on the installed clock.
engine::LocalDateTime LocalNow();

}  // namespace ringfall::menus
