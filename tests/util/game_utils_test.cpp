/*
 * Checks the helpers for comparing versions, writing dictionaries as JSON, capitalizing, reading
 * the time and reading stored or device values. Most cases are tables of inputs and expected
 * results that run through one loop. The time, preference and device tests work on engine state
 * shared by the whole process, so they set what they need first, and the clock and the stored
 * label are removed again at the end.
 */
#include "util/util.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"

namespace {

using OrvoGames::Utils::DeviceUtils;
using OrvoGames::Utils::GameUtils;

TEST(GameUtils, CompareVersionWalksNumericParts) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  for (const Case& c : {Case{"1.0.1", "1.0", 1}, Case{"1.0", "1.0.0.0", 0}, Case{"0.9", "1", -1},
                        Case{"1.2", "1.2.0", 0}, Case{"1.10", "1.9", 1}, Case{"2", "1.99.99", 1},
                        Case{"1.0.0", "1.0.0", 0}, Case{"01.002", "1.2", 0}, Case{"1.0", "1.0.1", -1},
                        Case{"99999999999999999999.1", "99999999999999999998.9", 1},
                        Case{"1.123456789012345678901", "1.123456789012345678902", -1},
                        Case{"1.2.3.4.5.6", "1.2.3.4.5.7", -1}, Case{"10", "9", 1}}) {
    EXPECT_EQ(GameUtils::compareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Swapping the arguments has to flip the sign, which a sort relying on this comparison needs.
    EXPECT_EQ(GameUtils::compareVersion(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(GameUtils, CompareVersionReadsLeadingDigitsOfOddPartsAndSaysSo) {
  engine::LogCapture log;
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Only the digits at the start of a part count, and a part without any is 0. So v2 reads as 0
  // and is below 1, while 3rc1 reads as 3 and is above 2.
  for (const Case& c : {Case{"1.2-beta", "1.2", 0}, Case{"1.x", "1.0", 0}, Case{"", "0", 0}, Case{"1..2", "1.0.2", 0},
                        Case{" 1.2 ", "1.2", 0}, Case{"v2", "1", -1}, Case{"1.3rc1", "1.2", 1}}) {
    EXPECT_EQ(GameUtils::compareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
  EXPECT_GE(log.Count(engine::LogType::Warning, "is not a number"), 5);
}

TEST(GameUtils, DictionaryToJsonWritesEntriesInOrderUnescaped) {
  const std::vector<std::pair<std::string, std::string>> ordered = {{"canShow", "True"}, {"numCount", "1"}};
  EXPECT_EQ(GameUtils::DictionaryToJson(ordered), R"({"canShow": "True","numCount": "1"})");
  EXPECT_EQ(GameUtils::DictionaryToJson(std::vector<std::pair<std::string, std::string>>{}), "{}");
  // The map goes by key, so a is written before b although b is listed first.
  const std::map<std::string, std::string> sorted = {{"b", "2"}, {"a", "say \"hi\""}};
  EXPECT_EQ(GameUtils::DictionaryToJson(sorted), R"({"a": "say "hi"","b": "2"})");
  // The typed pointer selects the pointer overload; a null one gives the same text as an empty
  // dictionary.
  const std::map<std::string, std::string>* none = nullptr;
  EXPECT_EQ(GameUtils::DictionaryToJson(none), "{}");
  EXPECT_EQ(GameUtils::DictionaryToJson(&sorted), GameUtils::DictionaryToJson(sorted));
}

TEST(GameUtils, CapitializeUpperCasesTheFirstCharacterOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The last case starts with a two-byte UTF-8 letter. Its first byte is not an ASCII letter and
  // must stay unchanged, or the character would be broken.
  for (const Case& c : {Case{"banner", "Banner"}, Case{"", ""}, Case{"a", "A"}, Case{"Banner", "Banner"},
                        Case{"mediation ad", "Mediation ad"}, Case{"1abc", "1abc"}, Case{"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}}) {
    EXPECT_EQ(GameUtils::Capitialize(c.in), c.out) << c.in;
  }
  EXPECT_EQ(GameUtils::Capitialize(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(GameUtils::Capitialize(std::string("interstitial")), "Interstitial");
}

TEST(GameUtils, CurrentTimeMillisFollowsTheEngineClock) {
  engine::ManualClock clock(1577836800);  // 2020-01-01 00:00:00 UTC
  engine::Time::SetClock(&clock);
  EXPECT_EQ(GameUtils::CurrentTimeMillis(), 1577836800000);
  // Advance takes seconds, hence the division: one day is 86400 of them.
  clock.Advance(GameUtils::DAY_IN_MILLIS / 1000.0);
  EXPECT_EQ(GameUtils::CurrentTimeMillis(), 1577836800000 + GameUtils::DAY_IN_MILLIS);
  // The manual clock is a local variable, so it has to be detached before it goes out of scope.
  engine::Time::SetClock(nullptr);
  // The real clock gives milliseconds near the system's seconds.
  const int64_t seconds = engine::Time::clock().UnixSeconds();
  const int64_t millis = GameUtils::CurrentTimeMillis();
  // The seconds were read first, so the milliseconds cannot lie before them. The two seconds of
  // room allow for a slow run between the two reads.
  EXPECT_GE(millis / 1000, seconds);
  EXPECT_LE(millis / 1000, seconds + 2);
  EXPECT_EQ(engine::UnixFromCivilUtc(GameUtils::Jan1st1970), 0);
  EXPECT_EQ(GameUtils::HOUR_IN_MILLIS * 24, GameUtils::DAY_IN_MILLIS);
  EXPECT_EQ(GameUtils::MINUTE_IN_MILLIS * 60, GameUtils::HOUR_IN_MILLIS);
}

TEST(GameUtils, UserLabelIsNoneUntilStored) {
  // Removes a label that may be left in the store. An empty string written afterwards counts as a
  // stored label, which is why the getter returns an optional.
  engine::PlayerPrefs::DeleteKey("userLabel");
  EXPECT_FALSE(GameUtils::GetUserLabel().has_value());
  engine::PlayerPrefs::SetString("userLabel", "");
  ASSERT_TRUE(GameUtils::GetUserLabel().has_value());
  EXPECT_EQ(*GameUtils::GetUserLabel(), "");
  engine::PlayerPrefs::SetString("userLabel", "UserB");
  EXPECT_EQ(GameUtils::GetUserLabel().value_or(""), "UserB");
  engine::PlayerPrefs::DeleteKey("userLabel");
  EXPECT_STREQ(GameUtils::CommonUtils_UDID, "__CommonUtils_UDID___");
}

TEST(GameUtils, ScreenAndDeviceComeFromTheEngineDevice) {
  // Width and height differ so that a mix-up of the two would show.
  engine::Device::SetScreenSize(1080, 1920);
  EXPECT_EQ(GameUtils::screenBoundsWidth(), 1080.0f);
  EXPECT_EQ(GameUtils::screenBoundsHeight(), 1920.0f);
  engine::Device::SetScreenSize(540, 960);
  engine::Device::SetDeviceUniqueIdentifier("9774d56d682e549c");
  EXPECT_EQ(DeviceUtils::getDeviceIdfa(), "9774d56d682e549c");
}

}  // namespace
