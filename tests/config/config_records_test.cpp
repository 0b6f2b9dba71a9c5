// The configuration records: defaults, mapping by field name both ways, and
// the order of the written keys.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/ad_config.h"
#include "config/game_config_group.h"
#include "config/orvo_game_config.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"

namespace {

using Config::OrVoGameConfig;
using OrvoGames::Config::AdConfig;
using OrvoGames::Config::GameConfigGroup;

// Every field with its documented default, written out by hand so a changed
// default in the record shows up here.
const char* const kDefaultsAsJson = R"({
  "userLabel": "UserA", "labelRatio": 100, "adLoadInterval": 30,
  "preloadAdBeforeShow": false, "preloadAdAfterClose": false, "preloadBeforeCheck": false,
  "openErrorReport": false, "openDataTracker": false, "openDataTrackerBase": false,
  "adConfigs": [], "enableReenterAd": true, "collectShowInterstitialInterval": 5,
  "levelUpItemShowAdRatio": 50, "notShowRewardGamePlayCount": 5, "rateStarCount": 1,
  "rewardCardCondition": "!showRate", "rateShowCondition": "totalGames >= 6 && !rateShowed",
  "adDisableLevel": 351, "debugOn": false, "noAdTipsNum": 5, "isOpenRedEnvelope": true,
  "enableSplash": true, "splashAdID": "3f7a91c6e2b058", "serverURL": [], "CPLevelInterval": 1,
  "getRedPacketMinLevel": 2, "getCashSuccessInterval": 50, "getCashFailInterval": 5, "openPromptLevel": 5
})";

// Compares the whole record with the hand-written text, so a field added to the record but not to
// the text fails as well. Key order plays no part, because nlohmann::json keeps object keys
// sorted. The getters are checked apart, on a const record, since they are not part of the JSON.
TEST(ConfigRecords, AFreshRecordCarriesTheDocumentedDefaults) {
  const nlohmann::json written = OrVoGameConfig{};
  EXPECT_EQ(written, nlohmann::json::parse(kDefaultsAsJson));

  const OrVoGameConfig config;
  EXPECT_EQ(config.getUserLabel(), "UserA");
  EXPECT_EQ(config.getLabelRatio(), 100);
  EXPECT_EQ(config.getAdLoadInterval(), 30);
  // One true getter fails the whole expression, and the message will not say which one it was.
  EXPECT_FALSE(config.shouldPreloadAdBeforeShow() || config.shouldPreloadAdAfterClose() ||
               config.shouldPreLoadBeforeCheck() || config.shouldOpenErrorReport() || config.shouldOpenDataTracker() ||
               config.shouldOpenDataTrackerBase());
}

TEST(ConfigRecords, AnElementWithOnlyTheLabelKeepsEveryOtherDefault) {
  auto parsedGroup = GameConfigGroup<OrVoGameConfig>::Parse(
      configtest::Document({configtest::Element(R"("userLabel":"UserB","labelRatio":40)")}));
  engine::LogCapture log;
  // The result holds either a group or an error text, so it must be checked before it is
  // dereferenced below.
  ASSERT_TRUE(parsedGroup) << parsedGroup.error();
  GameConfigGroup<OrVoGameConfig>& group = *parsedGroup;
  ASSERT_EQ(group.configs.size(), 1u);
  // Starting from the full defaults and changing two values makes the comparison cover the fields
  // that the element leaves out.
  nlohmann::json expected = nlohmann::json::parse(kDefaultsAsJson);
  expected["userLabel"] = "UserB";
  expected["labelRatio"] = 40;
  EXPECT_EQ(nlohmann::json(group.configs[0]), expected);
  EXPECT_FALSE(group.enableConfigLoader);
  // Settings of the group itself also fall back when the document lacks them: the loader is off
  // and the timeout is 3.
  EXPECT_FLOAT_EQ(group.configLoaderTimeout, 3.0f);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

// Writes a filled record, reads it back and compares the two as JSON. Each field of the game
// record gets a value other than its default, so a field the reader skips shows up. The numbers
// also differ from one another, so a reader that takes one field from the key of another is
// caught. A new field needs a line here with a value that is not its default.
TEST(ConfigRecords, EveryFieldIsReadByItsName) {
  OrVoGameConfig source;
  source.userLabel = "UserC";
  source.labelRatio = 7;
  source.adLoadInterval = -1;
  source.preloadAdBeforeShow = source.preloadAdAfterClose = source.preloadBeforeCheck = true;
  source.openErrorReport = source.openDataTracker = source.openDataTrackerBase = true;
  AdConfig ad;
  ad.adID = "mediation";
  ad.enableInterstitial = ad.enableReward = ad.enableBanner = ad.enableNative = ad.enableSplash = true;
  ad.enableReenterAd = false;
  ad.appID = "a";
  // A comma-separated list inside one string: getRewardIDs() splits it into "r1" and "r2", while
  // the plain "i" below gives a list of one.
  ad.rewardID = "r1,r2";
  ad.interstitialID = "i";
  ad.bannerID = "b";
  ad.nativeID = "n";
  ad.splashID = "s";
  ad.appKey = "k";
  ad.testDevices = "t";
  ad.extraInfo = "x";
  ad.debug = ad.enableErrorReport = true;
  ad.loadTimeout = 30;
  ad.reportInterval = 9;
  // The untouched second entry shows that list order is kept and that an entry of pure defaults
  // survives. Its loadTimeout of 0 also makes checkLoadTimeout() false, against 30 and true for
  // the first.
  source.adConfigs = {ad, AdConfig{}};
  source.enableReenterAd = false;
  source.collectShowInterstitialInterval = 11;
  source.levelUpItemShowAdRatio = 12;
  source.notShowRewardGamePlayCount = 13;
  source.rateStarCount = 14;
  source.rewardCardCondition = "RAND < 30";
  source.rateShowCondition = "totalGames >= 2";
  source.adDisableLevel = 15;
  source.debugOn = true;
  source.noAdTipsNum = 16;
  source.isOpenRedEnvelope = false;
  source.enableSplash = false;
  source.splashAdID = "splash";
  Config::ServerGroup group;
  group.urls = {"https://a", "https://b"};
  source.serverURL = {group, Config::ServerGroup{}};
  source.CPLevelInterval = 17;
  source.getRedPacketMinLevel = 18;
  source.getCashSuccessInterval = 19;
  source.getCashFailInterval = 20;
  source.openPromptLevel = 21;

  const nlohmann::json written = source;
  // The inner braces around `written` make a list of one element, the shape "configs" needs;
  // without them the record itself would stand there as an object. Dumping to text sends the
  // values through the real parser.
  auto parsedRead = GameConfigGroup<OrVoGameConfig>::Parse(
      nlohmann::json{{"configs", {written}}, {"enableConfigLoader", true}, {"configLoaderTimeout", 0.5}}.dump());
  engine::LogCapture log;
  ASSERT_TRUE(parsedRead) << parsedRead.error();
  GameConfigGroup<OrVoGameConfig>& read = *parsedRead;
  ASSERT_EQ(read.configs.size(), 1u);
  // Read back by the tolerant reader, every value survives.
  EXPECT_EQ(nlohmann::json(read.configs[0]), written);
  EXPECT_TRUE(read.enableConfigLoader);
  // 0.5 has an exact binary form, so nothing is lost on the way through text.
  EXPECT_FLOAT_EQ(read.configLoaderTimeout, 0.5f);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
  // nlohmann's own mapping agrees.
  EXPECT_EQ(nlohmann::json(written.get<OrVoGameConfig>()), written);
  const auto& ads = read.configs[0].adConfigs;
  EXPECT_TRUE(ads[0].checkLoadTimeout());
  EXPECT_FALSE(ads[1].checkLoadTimeout());
  EXPECT_EQ(ads[0].getRewardIDs(), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(ads[0].getInterstitialIDs(), (std::vector<std::string>{"i"}));
}

TEST(ConfigRecords, AdSettingsAreWrittenInTheirDocumentOrder) {
  // ordered_json keeps keys in the order they are written. Plain json would sort them by name and
  // put appKey before bannerID, hiding the order under test.
  const nlohmann::ordered_json written = AdConfig{};
  std::vector<std::string> keys;
  for (const auto& item : written.items()) keys.push_back(item.key());
  const std::vector<std::string> expected = {"adID",
                                             "enableInterstitial",
                                             "enableReward",
                                             "enableBanner",
                                             "enableNative",
                                             "enableSplash",
                                             "enableReenterAd",
                                             "appID",
                                             "rewardID",
                                             "interstitialID",
                                             "bannerID",
                                             "nativeID",
                                             "splashID",
                                             "appKey",
                                             "testDevices",
                                             "extraInfo",
                                             "debug",
                                             "loadTimeout",
                                             "enableErrorReport",
                                             "reportInterval"};
  // Comparing the full lists catches a moved key as well as a missing or an extra one.
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(written["enableReenterAd"], true);
  EXPECT_EQ(written["reportInterval"], 60);
  EXPECT_EQ(written["loadTimeout"], 0);
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string and no error, so the caller has to check for
// that. Binary mode keeps the bytes as they are on disk.
std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(RINGFALL_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every key of every object in `doc`, so two documents can be compared by shape.
void CollectKeys(const nlohmann::json& doc, const std::string& path, std::set<std::string>& keys) {
  // For {"configs":[{"userLabel":"UserA"}]} the set receives "/configs" and
  // "/configs[]/userLabel". Plain values add nothing.
  if (doc.is_object()) {
    for (const auto& item : doc.items()) {
      keys.insert(path + "/" + item.key());
      CollectKeys(item.value(), path + "/" + item.key(), keys);
    }
  } else if (doc.is_array()) {
    // All elements share the path "[]", so the length of a list does not matter, but an empty list
    // reveals none of the keys its elements could have.
    for (const auto& element : doc) CollectKeys(element, path + "[]", keys);
  }
}

TEST(ShippedDocuments, TheLocalCopyAndTheServedDocumentFitTheModelExactly) {
  const std::string local = engine::Resources::Load("Configs/GameConfig/GameConfig").value_or("");
  // The served document is read from the source tree and still contains placeholders for the
  // server address.
  std::string served = ReadSourceFile("server/default_config.json");
  ASSERT_FALSE(local.empty());
  ASSERT_FALSE(served.empty());
  // Each round replaces one placeholder; 9 is the length of "${server}". The loop ends because the
  // replacement text does not contain the placeholder itself.
  for (std::size_t at; (at = served.find("${server}")) != std::string::npos;) {
    served.replace(at, 9, "https://127.0.0.1:1");
  }
  std::set<std::string> modelKeys;
  // The permitted keys come from the written defaults, so a field added to the model is accepted
  // here without further work. Keys inside lists that are empty by default have to be added by
  // hand below.
  CollectKeys(
      nlohmann::json{
          {"configs", {nlohmann::json(OrVoGameConfig{})}}, {"enableConfigLoader", false}, {"configLoaderTimeout", 3.0}},
      "", modelKeys);
  modelKeys.insert("/configs[]/adConfigs[]");  // the written defaults have empty lists
  // The path must match what CollectKeys builds for elements of that list, or valid ad settings
  // would be reported as unknown.
  CollectKeys(nlohmann::json(AdConfig{}), "/configs[]/adConfigs[]", modelKeys);
  modelKeys.insert("/configs[]/serverURL[]/urls");

  // The two addresses differ in constness, and the braced list needs one common type, hence the
  // cast.
  for (const std::string* text : {&local, static_cast<const std::string*>(&served)}) {
    // Opened before Parse, so that warnings raised while reading are counted.
    engine::LogCapture log;
    auto parsedGroup = GameConfigGroup<OrVoGameConfig>::Parse(*text);
    ASSERT_TRUE(parsedGroup) << parsedGroup.error();
    GameConfigGroup<OrVoGameConfig>& group = *parsedGroup;
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    ASSERT_EQ(group.configs.size(), 1u);
    EXPECT_EQ(group.configs[0].userLabel, "UserA");
    // Must hold before element 0 is touched. It also ensures that the nested keys are really
    // present in the comparison below.
    ASSERT_FALSE(group.configs[0].serverURL.empty());
    EXPECT_FALSE(group.configs[0].serverURL[0].urls.empty());
    EXPECT_FALSE(group.configs[0].adConfigs.empty());
    // No key the model does not know (a misspelt key would silently be ignored).
    std::set<std::string> keys;
    // The raw text is parsed again because the group no longer shows keys that the reader ignored.
    CollectKeys(nlohmann::json::parse(*text), "", keys);
    for (const std::string& key : keys) {
      // The check runs one way: a document may leave out a key and take the default, but may not
      // contain one outside the model.
      EXPECT_TRUE(modelKeys.count(key)) << key;
    }
  }
}

}  // namespace
