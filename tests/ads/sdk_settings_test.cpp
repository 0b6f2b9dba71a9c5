/*
 * Feeds JSON texts to the ad SDK settings reader and checks the values, warnings and errors that
 * come out. ParseAdSdkSettings answers a text that is no usable document with an error, while
 * ReadAdSdkSettings hands back settings even then and logs a warning. Values are layered: the
 * built-in ones first, then "default", then the entry of the unit. Warnings are counted through a
 * LogCapture, which has to exist before the read.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/sdk/ad_sdk_settings.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"

namespace adstest {
namespace {

using ringfall::ads::sdk::ParseAdSdkSettings;
using ringfall::ads::sdk::ReadAdSdkSettings;
using ringfall::ads::sdk::ShowOutcome;

class SdkSettingsTest : public ::testing::Test {
 protected:
  // The bad inputs log warnings on purpose, so the echo is off to keep them out of the test
  // output. The switch is global, hence the reset in TearDown.
  void SetUp() override { engine::Log::SetEchoEnabled(false); }
  void TearDown() override { engine::Log::SetEchoEnabled(true); }
};

TEST_F(SdkSettingsTest, ReadsEveryPlacementField) {
  const auto s = ReadAdSdkSettings(R"({
    "initDelay": 0.5, "initSucceeds": false, "initFailMessage": "down",
    "default": {"fillRate": 0.5, "loadDelay": 3},
    "placements": {"r": {"fillRate": 0.25, "loadReports": false, "failCode": "9", "failMessage": "m",
                         "showOutcome": "skipped", "showSeconds": 7, "skipAfterSeconds": 1.5,
                         "showFailCode": "8", "showFailMessage": "n", "clickRate": 1,
                         "duplicateCallbacks": true}}})");
  EXPECT_DOUBLE_EQ(s.initDelay, 0.5);
  EXPECT_FALSE(s.initSucceeds);
  EXPECT_EQ(s.initFailMessage, "down");
  EXPECT_DOUBLE_EQ(s.defaults.fillRate, 0.5);
  // The unit's entry lies over "default": its fillRate of 0.25 wins over 0.5, while loadDelay,
  // which it leaves out, stays 3.
  const auto& r = s.ForUnit("r");
  EXPECT_DOUBLE_EQ(r.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(r.loadDelay, 3.0);  // from "default"
  EXPECT_FALSE(r.loadReports);
  EXPECT_EQ(r.failCode, "9");
  EXPECT_EQ(r.failMessage, "m");
  EXPECT_EQ(r.showOutcome, ShowOutcome::Skipped);
  EXPECT_DOUBLE_EQ(r.showSeconds, 7.0);
  EXPECT_DOUBLE_EQ(r.skipAfterSeconds, 1.5);
  EXPECT_EQ(r.showFailCode, "8");
  EXPECT_EQ(r.showFailMessage, "n");
  EXPECT_DOUBLE_EQ(r.clickRate, 1.0);
  EXPECT_TRUE(r.duplicateCallbacks);
  // Units not listed take the defaults.
  EXPECT_DOUBLE_EQ(s.ForUnit("other").fillRate, 0.5);
}

// Bad input keeps the built-in value of just that field, with a warning.
TEST_F(SdkSettingsTest, BadValuesKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // Each text is wrong in one place, so exactly one warning is due.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"initDelay": "soon"})", "initDelay is not a number"},
      {R"({"initDelay": -1})", "initDelay is outside"},
      {R"({"default": {"fillRate": 1.5}})", "default.fillRate is outside"},
      {R"({"default": {"loadDelay": 1e300}})", "default.loadDelay is outside"},
      {R"({"default": {"showOutcome": "exploded"}})", "showOutcome is not completed"},
      {R"({"default": {"loadReports": 1}})", "loadReports is not true or false"},
      {R"({"default": 3})", "default is not an object"},
      {R"({"placements": []})", "placements is not an object"},
      {R"({"placements": {"x": 1}})", "placements.x is not an object"},
      {R"({"default": {"failCode": 4001}})", "failCode is not a string"},
  };
  // Comparing with a default-constructed object keeps the test right when a built-in value
  // changes.
  const ringfall::ads::sdk::SdkSettings builtIn;
  for (const Case& c : cases) {
    // A new capture for each case, so that warnings of earlier cases are not counted.
    engine::LogCapture log;
    const auto s = ReadAdSdkSettings(c.text);
    EXPECT_EQ(log.Count(engine::LogType::Warning, c.warning), 1) << c.text;
    EXPECT_DOUBLE_EQ(s.initDelay, builtIn.initDelay) << c.text;
    EXPECT_DOUBLE_EQ(s.defaults.fillRate, builtIn.defaults.fillRate) << c.text;
    EXPECT_DOUBLE_EQ(s.defaults.loadDelay, builtIn.defaults.loadDelay) << c.text;
    EXPECT_EQ(s.defaults.showOutcome, builtIn.defaults.showOutcome) << c.text;
    EXPECT_EQ(s.defaults.failCode, builtIn.defaults.failCode) << c.text;
    // An entry that is not an object is dropped as a whole: {"x": 1} leaves no placement "x"
    // behind.
    EXPECT_TRUE(s.placements.empty()) << c.text;
  }
}

// A document that is no JSON object fails as a whole, with the reason; a
// field that is wrong only keeps that field's default.
TEST_F(SdkSettingsTest, ADocumentThatIsNoObjectFailsWithTheReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The last text is 1,048,576 spaces plus "{}", so 1,048,578 bytes. It would be a valid empty
  // object if it were shorter, which shows that the size alone is refused.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"", "not a JSON object"},
      {std::string(1 << 20, ' ') + "{}", "document larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseAdSdkSettings(c.text);
    ASSERT_FALSE(parsed) << c.reason;
    EXPECT_EQ(parsed.error(), c.reason);
  }
  EXPECT_TRUE(ParseAdSdkSettings(R"({"default": {"fillRate": 1.5}})"));
}

TEST_F(SdkSettingsTest, ManyBadFieldsAreSummarised) {
  std::string text = R"({"placements": {)";
  // Writes the entries p0 to p39, with a comma before each but the first. A fillRate of 9 is out
  // of range, which makes 40 bad fields.
  for (int i = 0; i < 40; ++i) text += std::string(i ? "," : "") + "\"p" + std::to_string(i) + R"(": {"fillRate": 9})";
  text += "}}";
  engine::LogCapture log;
  const auto s = ReadAdSdkSettings(text);
  // A bad field does not cost the entry its place: all 40 placements are kept.
  EXPECT_EQ(s.placements.size(), 40u);
  // The first 20 warnings are logged one by one; the other 40 - 20 = 20 are folded into a single
  // line.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "fillRate is outside"), 20);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "20 more warnings"), 1);
}

TEST_F(SdkSettingsTest, TheCommittedFileNamesThePlacementsOfTheLocalConfiguration) {
  engine::LogCapture log;
  const auto s = ringfall::ads::sdk::LoadAdSdkSettings();
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
  for (const char* unit : {"reward-main", "interstitial-main", "banner-main", "native-main", "splash-main"}) {
    // A unit that is not listed takes the defaults without a warning, so a misspelt name would
    // show up nowhere else.
    EXPECT_EQ(s.placements.count(unit), 1u) << unit;
  }
}

}  // namespace
}  // namespace adstest
