/*
 * Runs the offer's clock: Load restores the stored seconds, Tick adds frame time and writes it
 * back, and label turns the rest into text. Load must come before the first Tick, or counting
 * starts from zero and overwrites the stored time.
 */
#include "ui/gift_countdown.h"

#include <cmath>
#include <cstdio>

#include "engine/storage/player_prefs.h"

namespace ui {

using engine::PlayerPrefs;

std::string FormatTimeSpan(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[48];
  // Hours are not wrapped at a day. 3725 seconds gives 01:02:05.
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return buffer;
}

void GiftCountdown::Load() {
  const float stored = PlayerPrefs::GetFloat("2018.11.7GiftTimePass", 0.0f);
  elapsed_ = std::isfinite(stored) && stored > 0.0f ? stored : 0.0f;
  over_ = false;
}

bool GiftCountdown::Tick(float dt, bool bought) {
  if (over_) return false;
  if (std::isfinite(dt) && dt > 0.0f) {
    elapsed_ += dt;
    PlayerPrefs::SetFloat("2018.11.7GiftTimePass", elapsed_);
  }
  // Tick gets here on every frame of a range, so the mark's own key makes sure the show flag is
  // raised once per mark.
  auto mark = [](const char* key) {
    if (PlayerPrefs::GetInt(key, 0) != 1) {
      PlayerPrefs::SetInt(key, 1);
      PlayerPrefs::SetInt("2018.11.7GiftShowFlag", 1);
    }
  };
  if (elapsed_ > 300.0f && elapsed_ < 600.0f) mark("2018.11.7GiftTimeOut_300");
  if (elapsed_ >= 600.0f && elapsed_ < kOfferSeconds) mark("2018.11.7GiftTimeOut_600");
  if (elapsed_ > kOfferSeconds || bought) {
    over_ = true;
    PlayerPrefs::SetInt("2018.11.7GiftShowFlag", 1);
    PlayerPrefs::SetInt("2018.11.7GiftTimeOut", 1);
    return false;
  }
  return true;
}

std::string GiftCountdown::label() const {
  if (over_) return "The last chance";
  // The cast drops the fraction: 0.5 s elapsed leaves 899.5, shown as 00:14:59.
  return FormatTimeSpan(static_cast<long long>(kOfferSeconds - elapsed_));
}

}  // namespace ui
