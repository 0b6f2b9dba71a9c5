/*
 * Runs the limited-time offer's clock. Load restores the elapsed time, Tick adds to it, stores it
 * and raises the flags, and label turns what is left into text.
 */
#include "menus/gift_countdown.h"

#include <cmath>
#include <cstdio>

#include "profile/stored_keys.h"

namespace ringfall::menus {

std::string FormatTimeSpan(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[48];
  // Hours aren't wrapped at 24: 3725 becomes "01:02:05" and 90000 becomes "25:00:00".
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return buffer;
}

void GiftCountdown::Load() {
  const float stored = ringfall::profile::kGiftTimePassed.Get();
  elapsed_ = std::isfinite(stored) && stored > 0.0f ? stored : 0.0f;
  over_ = false;
}

bool GiftCountdown::Tick(float dt, bool bought) {
  if (over_) return false;
  if (std::isfinite(dt) && dt > 0.0f) {
    elapsed_ += dt;
    ringfall::profile::kGiftTimePassed.Set(elapsed_);
  }
  // Raises the show flag only when a mark is first set, so later ticks in the same span leave it
  // alone.
  auto mark = [](const ringfall::profile::IntKey& key) {
    if (key.Get() != 1) {
      key.Set(1);
      ringfall::profile::kGiftShowFlag.Set(1);
    }
  };
  if (elapsed_ > 300.0f && elapsed_ < 600.0f) mark(ringfall::profile::kGiftTimeOut300);
  if (elapsed_ >= 600.0f && elapsed_ < kOfferSeconds) mark(ringfall::profile::kGiftTimeOut600);
  if (elapsed_ > kOfferSeconds || bought) {
    over_ = true;
    ringfall::profile::kGiftShowFlag.Set(1);
    ringfall::profile::kGiftTimeOut.Set(1);
    return false;
  }
  return true;
}

std::string GiftCountdown::label() const {
  if (over_) return "The last chance";
  // The cast drops the fraction: 0.5 s elapsed shows "00:14:59".
  return FormatTimeSpan(static_cast<long long>(kOfferSeconds - elapsed_));
}

}  // namespace ringfall::menus
