// The tolerant reader: a field of the wrong type keeps its default with one
// warning naming the field, never the value; nothing throws.
#include "config/json_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "config/game_config_group.h"
#include "config/orvo_game_config.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"

namespace {

using Config::OrVoGameConfig;
using engine::LogCapture;
using engine::LogType;
using OrvoGames::Config::GameConfigGroup;
using OrvoGames::Config::JsonReader;

struct FieldCase {
  const char* name;
  const char* fields;    // inside of one configs element
  const char* warning;   // expected fragment of the one warning; "" for none
  const char* check;     // JSON pointer of the value that must read as `expected`
  const char* expected;  // its value as JSON
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.name; }

class JsonReaderTest : public configtest::ConfigTest {};

class WrongTypedField : public JsonReaderTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(WrongTypedField, KeepsTheDefaultWithOneWarning) {
  const FieldCase& c = GetParam();
  LogCapture log;
  auto parsedGroup = GameConfigGroup<OrVoGameConfig>::Parse(configtest::Document({configtest::Element(c.fields)}));
  ASSERT_TRUE(parsedGroup) << parsedGroup.error();
  GameConfigGroup<OrVoGameConfig>& group = *parsedGroup;
  ASSERT_EQ(group.configs.size(), 1u);
  const nlohmann::json read = group.configs[0];
  EXPECT_EQ(read.at(nlohmann::json::json_pointer(c.check)), nlohmann::json::parse(c.expected));
  if (*c.warning == '\0') {
    EXPECT_EQ(log.Count(LogType::Warning), 0);
  } else {
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.Count(LogType::Warning, c.warning), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTypedField,
    ::testing::Values(FieldCase{"IntGivenText", R"("labelRatio":"50")", "'configs[0].labelRatio' is not an integer",
                                "/labelRatio", "100"},
                      FieldCase{"IntGivenFraction", R"("adLoadInterval":2.5)",
                                "'configs[0].adLoadInterval' is not a whole", "/adLoadInterval", "30"},
                      FieldCase{"IntOutOfRange", R"("noAdTipsNum":4294967296)",
                                "'configs[0].noAdTipsNum' is not an integer in range", "/noAdTipsNum", "5"},
                      FieldCase{"IntBelowRange", R"("noAdTipsNum":-2147483649)", "in range", "/noAdTipsNum", "5"},
                      FieldCase{"WholeFloatIsAnInt", R"("adLoadInterval":45.0)", "", "/adLoadInterval", "45"},
                      FieldCase{"NegativeIntIsKept", R"("adLoadInterval":-3)", "", "/adLoadInterval", "-3"},
                      FieldCase{"BoolGivenNumber", R"("isOpenRedEnvelope":0)",
                                "'configs[0].isOpenRedEnvelope' is not true or false", "/isOpenRedEnvelope", "true"},
                      FieldCase{"StringGivenNumber", R"("userLabel":7)", "'configs[0].userLabel' is not a string",
                                "/userLabel", "\"UserA\""},
                      FieldCase{"StringGivenObject", R"("rateShowCondition":{})", "is not a string",
                                "/rateShowCondition", "\"totalGames >= 6 && !rateShowed\""},
                      FieldCase{"NullIsAbsent", R"("userLabel":null)", "", "/userLabel", "\"UserA\""},
                      FieldCase{"ListGivenObject", R"("adConfigs":{"adID":"x"})",
                                "'configs[0].adConfigs' is not a list", "/adConfigs", "[]"},
                      FieldCase{"ListElementNotAnObject", R"("serverURL":[1,{"urls":["https://a"]}])",
                                "'configs[0].serverURL[0]' is not an object; skipped", "/serverURL",
                                R"([{"urls":["https://a"]}])"},
                      FieldCase{"NestedFieldIsNamedByPath", R"("adConfigs":[{},{"loadTimeout":"10","adID":"b"}])",
                                "'configs[0].adConfigs[1].loadTimeout' is not an integer", "/adConfigs/1",
                                R"({"adID":"b","enableInterstitial":false,"enableReward":false,"enableBanner":false,
                      "enableNative":false,"enableSplash":false,"enableReenterAd":true,"appID":"","rewardID":"",
                      "interstitialID":"","bannerID":"","nativeID":"","splashID":"","appKey":"","testDevices":"",
                      "extraInfo":"","debug":false,"loadTimeout":0,"enableErrorReport":false,"reportInterval":60})"},
                      FieldCase{"StringListSkipsOthers", R"("serverURL":[{"urls":["https://a",5,"https://b"]}])",
                                "'configs[0].serverURL[0].urls[1]' is not a string; skipped", "/serverURL",
                                R"([{"urls":["https://a","https://b"]}])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonReaderTest, AWrongTypedKeyIsNeverEchoed) {
  LogCapture log;
  auto parsedGroup = GameConfigGroup<OrVoGameConfig>::Parse(
      configtest::Document({configtest::Element(R"("adConfigs":[{"appKey":["SECRET-KEY-42"]}])")}));
  ASSERT_TRUE(parsedGroup) << parsedGroup.error();
  GameConfigGroup<OrVoGameConfig>& group = *parsedGroup;
  EXPECT_EQ(log.Count(LogType::Warning, "'configs[0].adConfigs[0].appKey' is not a string"), 1);
  EXPECT_FALSE(log.Contains("SECRET-KEY-42"));
  EXPECT_EQ(group.configs[0].adConfigs[0].appKey, "");
}

TEST_F(JsonReaderTest, ManyBadFieldsAreListedUpToTheCap) {
  std::string fields;
  for (int i = 0; i < 30; ++i) {
    if (i > 0) fields += ",";
    fields += R"({"loadTimeout":"x"})";
  }
  LogCapture log;
  auto parsedGroup = GameConfigGroup<OrVoGameConfig>::Parse(
      configtest::Document({configtest::Element(R"("adConfigs":[)" + fields + "]")}));
  ASSERT_TRUE(parsedGroup) << parsedGroup.error();
  GameConfigGroup<OrVoGameConfig>& group = *parsedGroup;
  EXPECT_EQ(group.configs[0].adConfigs.size(), 30u);
  EXPECT_EQ(log.Count(LogType::Warning, "is not an integer"), JsonReader::kMaxLoggedWarnings);
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"config.more_field_problems"}), 1);
}

TEST_F(JsonReaderTest, FloatFieldsTakeAnyNumberInRange) {
  struct Case {
    const char* value;
    float expected;
    int warnings;
  } cases[] = {{"1", 1.0f, 0},     {"0.25", 0.25f, 0}, {"-2", -2.0f, 0},
               {"1e300", 3.0f, 1}, {"\"3\"", 3.0f, 1}, {"true", 3.0f, 1}};
  for (const Case& c : cases) {
    LogCapture log;
    auto parsedGroup = GameConfigGroup<OrVoGameConfig>::Parse(std::string(R"({"configLoaderTimeout":)") + c.value +
                                                              "}");
    ASSERT_TRUE(parsedGroup) << parsedGroup.error();
    GameConfigGroup<OrVoGameConfig>& group = *parsedGroup;
    EXPECT_FLOAT_EQ(group.configLoaderTimeout, c.expected) << c.value;
    EXPECT_EQ(log.Count(LogType::Warning, "configLoaderTimeout"), c.warnings) << c.value;
  }
}

}  // namespace
