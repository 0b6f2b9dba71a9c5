/*
 * Supplies time from the system or from values moved by hand, along with the conversions between
 * calendar dates and seconds that the manual clock relies on. Both conversions count years from
 * March, which puts the leap day at the year's end, and work in 400-year eras of 146097 days.
 * ManualClock holds real time and wall time separately: Advance moves both, the setters only the
 * wall clock.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 counts as year 1969 here: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + doe - 719468;
}

LocalDateTime CivilFromUnixUtc(int64_t unixSeconds) {
  int64_t days = unixSeconds / 86400;
  int64_t rem = unixSeconds % 86400;
  // Division truncates towards zero, so -1 gives day 0 and remainder -1; this turns it into day -1
  // at 23:59:59.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a March-based year, so they belong to the next calendar year.
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int64_t UnixFromCivilUtc(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

SystemClock::SystemClock() : startNanos_(SteadyNanos()) {}

double SystemClock::RealSeconds() const { return static_cast<double>(SteadyNanos() - startNanos_) * 1e-9; }

int64_t SystemClock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::LocalNow() const {
  const std::time_t now = static_cast<std::time_t>(UnixSeconds());
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ManualClock::ManualClock(int64_t unixSeconds) : unix_(static_cast<double>(unixSeconds)) {}

int64_t ManualClock::UnixSeconds() const {
  // Rounds down before the cast: half a second before 1970 is -1, not 0.
  return static_cast<int64_t>(std::floor(unix_.load(std::memory_order_relaxed)));
}

LocalDateTime ManualClock::LocalNow() const { return CivilFromUnixUtc(UnixSeconds()); }

void ManualClock::Advance(double seconds) {
  // These are two separate atomic steps, so a reader may see one value moved and not the other.
  real_.fetch_add(seconds, std::memory_order_relaxed);
  unix_.fetch_add(seconds, std::memory_order_relaxed);
}

void ManualClock::SetUnixSeconds(int64_t unixSeconds) {
  unix_.store(static_cast<double>(unixSeconds), std::memory_order_relaxed);
}

void ManualClock::SetLocal(const LocalDateTime& local) { SetUnixSeconds(UnixFromCivilUtc(local)); }

}  // namespace engine
