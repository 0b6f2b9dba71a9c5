/*
 * Writes and reads the fixed text form of a local date-time and measures the time between two of
 * them. ParseDateTime checks length, separators, digits and calendar range in that order, and
 * gives nothing at the first mismatch.
 */
#include "menus/date_time_text.h"

#include <cstdio>

#include "engine/core/time.h"

namespace ringfall::menus {
namespace {

// Parses exactly `width` decimal digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  // Checked before the loop, so text[i] never runs past the end; signs and blanks fail the digit
  // test.
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, as it indexes the table. February has 29 days in 2000 and
  // 28 in 1900.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatDateTime(const engine::LocalDateTime& t) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d   %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

std::optional<engine::LocalDateTime> ParseDateTime(std::string_view text) {
  // yyyy-MM-dd[   HH:mm:ss]
  if (text.size() != 10 && text.size() != 21) return std::nullopt;
  // The length test above makes these two positions exist.
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  engine::LocalDateTime t;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  // The month test comes before DaysInMonth, and short-circuiting keeps a month such as 13 out of
  // its table.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  t.hour = t.minute = t.second = 0;
  if (text.size() == 10) return t;
  if (text.substr(10, 3) != "   " || text[15] != ':' || text[18] != ':') return std::nullopt;
  const auto hour = Digits(text, 13, 2), minute = Digits(text, 16, 2), second = Digits(text, 19, 2);
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  t.hour = *hour;
  t.minute = *minute;
  t.second = *second;
  return t;
}

int64_t SecondsBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to) {
  // Both are converted as if they were UTC, so clock changes between them don't count.
  return engine::UnixFromCivilUtc(to) - engine::UnixFromCivilUtc(from);
}

engine::LocalDateTime LocalNow() { return engine::Time::clock().LocalNow(); }

}  // namespace ringfall::menus
