#pragma once
// Text forms of the player profile: the 20-entry number lists ("0,3,0,...")
// and the launch time stamps ("year#month#day#minute#second"). Both are
// written by the profile itself and read back strictly: anything that is not
// exactly that form is rejected, never half-read.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace profile_codec {

constexpr int kListSize = 20;
using NumberList = std::array<int, kListSize>;

inline constexpr const char* kZeroList = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// Exactly 20 decimal integers (optional '-', digits, within int range)
// separated by ","; no blanks, no empty entries.
std::optional<NumberList> ParseNumberList(std::string_view text);
// Element 0, then "," and each further element.
std::string FormatNumberList(const NumberList& list);

// A launch stamp. The hour is not part of it.
struct Stamp {
  int year = 0;
  int month = 0;
  int day = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const engine::LocalDateTime& t);
// Decimal integers without leading zeros joined by "#"; locale-free.
std::string FormatStamp(const Stamp& stamp);
// Exactly five fields in the form FormatStamp writes, each in its calendar
// range (year 1-9999, month 1-12, day 1-31, minute 0-59, second 0-60).
std::optional<Stamp> ParseStamp(std::string_view text);

}  // namespace profile_codec
