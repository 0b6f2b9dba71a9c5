// The app settings: the shipped resource, reading it once, the language
// group and the per-language entry.
#include "config/app_config.h"

#include <gtest/gtest.h>

#include <string>

#include "config/remote_address.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "engine/device/device.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using OrvoGames::BuildTools::Config::AppConfig;
using OrvoGames::BuildTools::Config::LocalizedConfig;

// Checks how the app settings get from the packaged resource into an AppConfig record and how an
// entry is picked for a language. Tests go through AppConfig::Instance(), which reads the resource
// and keeps the record, or hand text straight to AppConfig::Parse. Because the record is kept, an
// override of the resource must come before the first Instance() call or be followed by
// ReloadForTests(). Log captures are opened ahead of the read, since the warnings and errors
// counted arise while reading.
class AppConfigTest : public configtest::ConfigTest {};

TEST_F(AppConfigTest, TheShippedSettingsReadCleanlyWithAPathTemplatePerLanguage) {
  LogCapture log;
  const auto app = AppConfig::Instance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(app->channelID, "default");
  for (const char* lang : {"cn", "en"}) {
    const LocalizedConfig entry = app->GetLocalizedConfig(lang);
    EXPECT_EQ(entry.lang, lang);
    // The template is filled with a fixed version and number, so the outcome is known: for "cn"
    // the address has to begin with "/config/cn/1.0.0?" and contain 42.
    const auto formatted = OrvoGames::Config::FormatConfigAddress(entry.configURL, "1.0.0", 42);
    ASSERT_TRUE(formatted) << formatted.error();
    // Searching backwards from position 0 can match at the very start alone, which makes the rfind
    // below a prefix test.
    const std::string& address = *formatted;
    // A path on the server given at start; the packaged settings name no host.
    EXPECT_EQ(address.rfind("/config/" + std::string(lang) + "/1.0.0?", 0), 0u) << address;
    EXPECT_NE(address.find("42"), std::string::npos) << address;
  }
}

TEST_F(AppConfigTest, ThePackagedFilesNameNoHost) {
  // Without --server nothing is fetched; with it, only from that server.
  for (const char* resource : {"Configs/AppConfig", "Configs/GameConfig/GameConfig"}) {
    // A missing resource becomes empty text, which the next assertion stops; otherwise the search
    // for "://" would pass on nothing.
    const std::string text = engine::Resources::Load(resource).value_or("");
    ASSERT_FALSE(text.empty()) << resource;
    EXPECT_EQ(text.find("://"), std::string::npos) << resource;
  }
}

TEST_F(AppConfigTest, IsReadOnceAndKept) {
  engine::Resources::Override("Configs/AppConfig", R"({"channelID":"first"})");
  const auto first = AppConfig::Instance();
  ASSERT_NE(first, nullptr);
  // This second override must have no effect until ReloadForTests() drops the kept record; until
  // then Instance() returns the same pointer.
  engine::Resources::Override("Configs/AppConfig", R"({"channelID":"second"})");
  EXPECT_EQ(AppConfig::Instance()->channelID, "first");
  EXPECT_EQ(AppConfig::Instance(), first);
  AppConfig::ReloadForTests();
  EXPECT_EQ(AppConfig::Instance()->channelID, "second");
}

TEST_F(AppConfigTest, AMissingOrUnreadableResourceLeavesNoSettings) {
  struct Case {
    std::optional<std::string> text;
    const char* error;
  } cases[] = {{std::nullopt, "is missing"},
               {"{not json", "is unreadable"},
               {"[1,2]", "is unreadable"},
               {"\"text\"", "is unreadable"}};
  for (const Case& c : cases) {
    // Dropping the kept state first makes each case read its own text instead of the outcome of
    // the case before.
    AppConfig::ReloadForTests();
    engine::Resources::Override("Configs/AppConfig", c.text);
    LogCapture log;
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, c.error), 1) << c.text.value_or("(absent)");
  }
}

TEST_F(AppConfigTest, WrongTypedSettingsKeepTheirDefaults) {
  LogCapture log;
  const auto app = AppConfig::Parse(
      R"({"channelID":5,"showAdWhenAvailable":"yes","libs":"x","localizedConfigs":[7,{"lang":"en","configURL":1}],
          "iosInfoPlist":[{"key":"k","value":"v"}],"trackingIOKey":["TRACKING-SECRET"]})");
  ASSERT_TRUE(app.has_value());
  EXPECT_EQ(app->channelID, "default");
  EXPECT_FALSE(app->showAdWhenAvailable);
  EXPECT_TRUE(app->libs.empty());
  ASSERT_EQ(app->localizedConfigs.size(), 1u);
  EXPECT_EQ(app->localizedConfigs[0].lang, "en");
  EXPECT_EQ(app->localizedConfigs[0].configURL, "");
  ASSERT_EQ(app->iosInfoPlist.size(), 1u);
  EXPECT_EQ(app->iosInfoPlist[0].value, "v");
  // The six are channelID, showAdWhenAvailable, libs, the list element 7, the configURL of the
  // "en" entry and trackingIOKey. The element 7 is dropped, while the "en" entry stays with an
  // empty address.
  EXPECT_EQ(log.Count(LogType::Warning, "AppConfig: '"), 6);
  // A warning may name the setting but must not quote its value.
  EXPECT_FALSE(log.Contains("TRACKING-SECRET"));
}

TEST_F(AppConfigTest, ChineseInAnyScriptSelectsTheCnGroup) {
  const struct {
    const char* language;
    const char* group;
  } cases[] = {{"Chinese", "cn"},  {"ChineseSimplified", "cn"}, {"ChineseTraditional", "cn"},
               {"Japanese", "en"}, {"English", "en"},           {"Unknown", "en"}};
  // "en" is listed first, so getting "cn" proves a match by label and not by position.
  engine::Resources::Override("Configs/AppConfig",
                              R"({"localizedConfigs":[{"lang":"en","configURL":"E"},{"lang":"cn","configURL":"C"}]})");
  const auto app = AppConfig::Instance();
  ASSERT_NE(app, nullptr);
  for (const auto& c : cases) {
    // The language changes after the settings were read, so the group has to be worked out at each
    // call.
    engine::Device::SetSystemLanguage(c.language);
    EXPECT_EQ(AppConfig::lang(), c.group) << c.language;
    EXPECT_EQ(app->GetLocalizedConfig().lang, c.group) << c.language;
  }
}

TEST_F(AppConfigTest, AnUnknownLanguageFallsToTheFirstEntryAndNoEntriesToAnEmptyOne) {
  const auto app = AppConfig::Parse(
      R"({"localizedConfigs":[{"lang":"en","configURL":"E"},{"lang":"en","configURL":"F"}]})");
  ASSERT_TRUE(app.has_value());
  EXPECT_EQ(app->GetLocalizedConfig("cn").configURL, "E");
  // With two "en" entries the earlier one wins: E, not F.
  EXPECT_EQ(app->GetLocalizedConfig("en").configURL, "E");

  const auto none = AppConfig::Parse(R"({"localizedConfigs":[]})");
  ASSERT_TRUE(none.has_value());
  LogCapture log;
  EXPECT_EQ(none->GetLocalizedConfig("en").configURL, "");
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"config.no_localized_configs"}), 1);
}

}  // namespace
