/*
 * Gathers stateless helpers over the engine's clock, preferences and device. Each call reads its
 * source afresh, so a replaced clock or a changed preference shows up at the next call.
 */
#include "util/game_utils.h"

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "util/version_compare.h"

#include <chrono>

namespace OrvoGames::Utils {

int64_t GameUtils::CurrentTimeMillis() {
  const engine::Clock& clock = engine::Time::clock();
  // The clock interface has whole seconds only; on the real clock read the
  // system time directly for milliseconds. A test clock gives exact seconds.
  if (dynamic_cast<const engine::SystemClock*>(&clock)) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  // The result is a multiple of 1000 here: 12 seconds give 12000.
  return clock.UnixSeconds() * 1000;
}

std::optional<std::string> GameUtils::GetUserLabel() {
  // The key check keeps a stored empty label apart from no label at all.
  if (!engine::PlayerPrefs::HasKey(UserLabelKey)) return std::nullopt;
  return engine::PlayerPrefs::GetString(UserLabelKey);
}

// Writes one pair without a comma; DictionaryToJson puts the commas between pairs.
void GameUtils::AppendEntry(std::string& out, std::string_view key, std::string_view value) {
  out += '"';
  out += key;
  out += "\": \"";
  out += value;
  out += '"';
}

std::string GameUtils::Capitialize(std::string_view s) {
  std::string out(s);
  // Only ASCII a to z change, so the first byte of a multi-byte character stays intact.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// Null is caught first because a string_view must not be built from a null pointer.
std::string GameUtils::Capitialize(const char* s) { return s ? Capitialize(std::string_view(s)) : std::string(); }

float GameUtils::screenBoundsWidth() { return static_cast<float>(engine::Device::screenWidth()); }
float GameUtils::screenBoundsHeight() { return static_cast<float>(engine::Device::screenHeight()); }

int GameUtils::compareVersion(std::string_view versionOne, std::string_view versionTwo) {
  return CompareVersions(versionOne, versionTwo);
}

}  // namespace OrvoGames::Utils
