/*
 * Small stateless helpers that turn the engine's clock, preferences and device identifier into the
 * values and texts that reports use.
 */
#include "analytics/tracking_utils.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/crypto/md5.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"

namespace OrvoGames::Tracking {

// The clock is read in whole seconds, so the result is a multiple of 1000 and two calls within one
// second can return the same value.
int64_t CurrentTimeMillis() { return engine::Time::clock().UnixSeconds() * 1000; }

std::string StoredUserLabel() { return engine::PlayerPrefs::GetString("userLabel", ""); }

std::string DictionaryToJson(const TrackParams& params) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : params) {
    if (!first) text += ",";
    first = false;
    text += "\"" + key + "\": \"" + value + "\"";
  }
  return text + "}";
}

std::string LocalDateTimeText() {
  const engine::LocalDateTime t = engine::Time::clock().LocalNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// The same identifier gives the same id, because it is the first 16 hex digits of a hash.
std::string DeviceIdfa() {
  // An Android id is 16 hexadecimal digits, fixed per device and app signer.
  return engine::Md5Hex("android_id:" + engine::Device::deviceUniqueIdentifier()).substr(0, 16);
}

}  // namespace OrvoGames::Tracking
