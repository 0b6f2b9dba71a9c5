#pragma once
// GameUtils: time in Unix milliseconds, the stored A/B label, a one-line
// text of a string dictionary for logs, first-letter capitals, the screen
// size and version comparison.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace OrvoGames::Utils {

class GameUtils {
 public:
  static constexpr engine::LocalDateTime Jan1st1970{1970, 1, 1, 0, 0, 0};
  static constexpr int64_t DAY_IN_MILLIS = 86400000;
  static constexpr int64_t HOUR_IN_MILLIS = 3600000;
  static constexpr int64_t MINUTE_IN_MILLIS = 60000;
  // Preferences key of the device id the network layer makes.
  static constexpr const char* CommonUtils_UDID = "__CommonUtils_UDID___";
  // Preferences key of the A/B label the configuration loader stores.
  static constexpr const char* UserLabelKey = "userLabel";

  // Milliseconds since 1970-01-01 UTC on the engine's clock.
  static int64_t CurrentTimeMillis();

  // The stored label, or nothing when none is stored.
  static std::optional<std::string> GetUserLabel();

  // {"key": "value","key2": "value2"} in the dictionary's order, nothing
  // escaped: for log lines, not for parsing. A null dictionary gives "{}".
  template <class Dictionary>
  static std::string DictionaryToJson(const Dictionary& dict) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : dict) {
      if (!first) out += ",";
      first = false;
      AppendEntry(out, key, value);
    }
    return out + "}";
  }
  template <class Dictionary>
  static std::string DictionaryToJson(const Dictionary* dict) {
    return dict ? DictionaryToJson(*dict) : std::string("{}");
  }

  // The first character in upper case, the rest unchanged; "" for null or "".
  static std::string Capitialize(std::string_view s);
  static std::string Capitialize(const char* s);

  static float screenBoundsWidth();
  static float screenBoundsHeight();

  // 1, 0 or -1; see CompareVersions.
  static int compareVersion(std::string_view versionOne, std::string_view versionTwo);

 private:
  static void AppendEntry(std::string& out, std::string_view key, std::string_view value);
};

}  // namespace OrvoGames::Utils
