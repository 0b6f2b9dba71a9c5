#pragma once
// Injectable time sources. The game reads real time and the wall-clock date
// only through the clock installed in Time, so tests drive both by hand.

#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since the clock started.
  virtual double RealSeconds() const = 0;
  // Wall-clock seconds since 1970-01-01 UTC.
  virtual int64_t UnixSeconds() const = 0;
  // The wall clock broken down in the local time zone.
  virtual LocalDateTime LocalNow() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double RealSeconds() const override;
  int64_t UnixSeconds() const override;
  LocalDateTime LocalNow() const override;

 private:
  int64_t startNanos_;
};

// A clock that moves only when told. Its local time zone is UTC, so a test's
// dates are exact on every machine. One thread moves it while any thread may
// read it (the headless runner drives the game with one while HTTP workers
// log and report), so its values are atomic.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t unixSeconds = 1767225600 /* 2026-01-01 00:00:00 */);
  double RealSeconds() const override { return real_.load(std::memory_order_relaxed); }
  int64_t UnixSeconds() const override;
  LocalDateTime LocalNow() const override;

  // Moves real time and the wall clock forward together.
  void Advance(double seconds);
  void SetUnixSeconds(int64_t unixSeconds);
  void SetLocal(const LocalDateTime& local);

 private:
  std::atomic<double> real_{0.0};
  std::atomic<double> unix_;
};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day);
LocalDateTime CivilFromUnixUtc(int64_t unixSeconds);
int64_t UnixFromCivilUtc(const LocalDateTime& t);

}  // namespace engine
