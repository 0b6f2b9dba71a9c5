// The configuration owner: what it starts and what it hands onward, through
// the consumer hooks, for each way the configuration arrives.
#include "config/game_config_manager.h"
#include "i18n/language_localization_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_consumers.h"
#include "config/config_endpoint.h"
#include "config/config_manager.h"
#include "config/game_config_helper.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/net/network_access.h"

namespace {

using Config::ConfigConsumers;
using Config::GameConfigManager;
using Config::OrVoGameConfig;
using configtest::Document;
using configtest::Element;
using configtest::ScriptedFetch;
using engine::LogCapture;
using engine::LogType;
using Manager = OrvoGames::Config::ConfigManager<OrVoGameConfig>;

// The entry is picked by language and its two placeholders are filled in before the fetch, so the
// tests compare only the part of the address before them.
const char* const kSettings = R"({"channelID":"test-channel","localizedConfigs":[
  {"lang":"cn","configURL":"https://h/config/cn/{0}?t={1}"},
  {"lang":"en","configURL":"https://h/config/en/{0}?t={1}"}]})";

// Builds a document with one configuration. The text in extra is pasted after the last member, so
// it has to be empty or begin with a comma, as in ,"serverURL":[].
std::string WithServers(const std::string& extra, int tips) {
  return Document({Element(R"("userLabel":"UserA","noAdTipsNum":)" + std::to_string(tips) +
                           R"(,"adConfigs":[{"adID":"mediation"},{"adID":"other"}],)"
                           R"("getCashSuccessInterval":40,"getCashFailInterval":4)" +
                           extra)});
}

// The packaged copy names paths on the server only.
const std::string kLocal = WithServers(R"(,"serverURL":[{"urls":["/rp"]},{"urls":["https://x"]}])", 1);
const char* const kServer = "https://game.test:8443";
const std::string kRemote = WithServers(R"(,"serverURL":[{"urls":["https://remote/a","https://remote/b"]}])", 2);

struct RedPacketStart {
  std::vector<std::string> urls;
  float success;
  float fail;
};

// Puts a recorder in each consumer hook, so a test can start the owner and read back what it
// handed on and how often, without real ad, tracking or red-packet clients.
class GameConfigManagerTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The manager is shared by the whole process, so state from an earlier test is dropped first.
    // The scripted fetch is installed after the reset, an order the tests with several cases
    // repeat.
    Manager::Instance().ResetForTests();
    Manager::Instance().SetFetch(server.fetch());
    engine::Resources::Override("Configs/AppConfig", std::string(kSettings));
    UseLocalCopy(kLocal);
    ASSERT_TRUE(OrvoGames::Config::ConfigEndpoint::Override(kServer, ""));
    ConfigConsumers& hooks = ConfigConsumers::Get();
    hooks.setRedPacketTips = [this](const std::string& text) { tips.push_back(text); };
    hooks.startTracking = [this](const OrvoGames::BuildTools::Config::AppConfig& app) {
      tracking.push_back(app.channelID);
    };
    hooks.initAds = [this](const std::vector<OrvoGames::Config::AdConfig>& ads,
                           std::shared_ptr<const OrvoGames::Config::IGameConfig> config) {
      std::string ids;
      for (const auto& ad : ads) ids += ad.adID + ";";
      adInits.push_back(ids);
      adConfigs.push_back(config);
    };
    hooks.startRedPacket = [this](const std::vector<std::string>& urls, float success, float fail) {
      redPackets.push_back({urls, success, fail});
    };
  }
  void TearDown() override {
    ConfigTest::TearDown();
    Manager::Instance().ResetForTests();
    // The recorders capture this fixture, so they must be gone before it is destroyed.
    ConfigConsumers::Get() = ConfigConsumers{};
    OrvoGames::Config::ConfigEndpoint::ClearOverride();
    engine::NetworkAccess::Reset();
  }

  // When the scripted answer is there at once, the document has been handed on by the time this
  // returns; later retries need RunSeconds.
  void StartOwner() {
    engine::GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    engine::Engine::Tick(0.25f);  // Start runs in the first frame
  }

  ScriptedFetch server;
  std::vector<std::string> tips, tracking, adInits;
  std::vector<std::shared_ptr<const OrvoGames::Config::IGameConfig>> adConfigs;
  std::vector<RedPacketStart> redPackets;
};

// A remote document that arrives at start launches the red-packet client twice with the same
// arguments, while ads are set up once.
TEST_F(GameConfigManagerTest, ARemoteDocumentAtOnceStartsEverythingAndTheRedPacketClientTwice) {
  server.fallback = ScriptedFetch::Ok(kRemote);
  engine::Device::SetSystemLanguage("English");
  // Reloads the texts after the language has been set, so that the tip expected below is the
  // English one.
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  StartOwner();
  // The falling tip in the player's language.
  EXPECT_EQ(tips, std::vector<std::string>{"A fall may bring you a red packet"});
  EXPECT_EQ(tracking, std::vector<std::string>{"test-channel"});
  ASSERT_EQ(server.addresses.size(), 1u);
  // Searching with rfind at position 0 is a prefix test, which leaves out the parts filled in for
  // {0} and {1}.
  EXPECT_EQ(server.addresses[0].rfind("https://game.test:8443/config/en/", 0), 0u);
  EXPECT_EQ(adInits, std::vector<std::string>{"mediation;other;"});
  ASSERT_EQ(adConfigs.size(), 1u);
  // Compares pointers: the ads hook gets the very object the manager holds, not an equal copy.
  EXPECT_EQ(adConfigs[0], Manager::Instance().GetConfig());
  ASSERT_EQ(redPackets.size(), 2u);
  for (const RedPacketStart& start : redPackets) {
    EXPECT_EQ(start.urls, (std::vector<std::string>{"https://remote/a", "https://remote/b"}));
    EXPECT_FLOAT_EQ(start.success, 40.0f);
    EXPECT_FLOAT_EQ(start.fail, 4.0f);
  }
  EXPECT_NE(OrvoGames::Config::GameConfigHelper::GetRemoteConfig<OrVoGameConfig>(), nullptr);
}

TEST_F(GameConfigManagerTest, TheLocalCopyFirstThenTheRemoteOneStartsTheClientAgain) {
  // The two refusals make the owner start from the packaged copy; a later retry then reaches the
  // fallback answer.
  server.Then(ScriptedFetch::Fail("Refused"));
  server.Then(ScriptedFetch::Fail("Refused"));
  server.fallback = ScriptedFetch::Ok(kRemote);
  StartOwner();
  EXPECT_EQ(adInits.size(), 1u);
  ASSERT_EQ(redPackets.size(), 1u);
  // Only the first server group is used, and its path /rp is joined to the overridden server
  // address. The second group's address does not appear.
  EXPECT_EQ(redPackets[0].urls, std::vector<std::string>{"https://game.test:8443/rp"});
  RunSeconds(3);
  EXPECT_EQ(adInits.size(), 1u);  // ads are set up once, from the first document
  ASSERT_EQ(redPackets.size(), 2u);
  EXPECT_EQ(redPackets[1].urls.front(), "https://remote/a");
}

// Ads are set up in each case, so a missing client start comes from the red-packet conditions
// alone. In the last case the second group has an address, but an empty first group is not skipped
// in favour of it.
TEST_F(GameConfigManagerTest, TheRedPacketClientNeedsTheFeatureAndAnAddress) {
  const struct {
    const char* name;
    const char* extra;
    const char* warning;  // nullptr: none
  } cases[] = {
      {"FeatureOff", R"(,"isOpenRedEnvelope":false,"serverURL":[{"urls":["https://a"]}])", nullptr},
      {"NoGroups", R"(,"serverURL":[])", nullptr},
      {"GroupWithoutAddresses", R"(,"serverURL":[{"urls":[]},{"urls":["https://b"]}])", "has no addresses"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test and not per case, so each case clears the engine, the manager and
    // the records itself.
    engine::Engine::Reset();
    Manager::Instance().ResetForTests();
    Manager::Instance().SetFetch(server.fetch());
    adInits.clear();
    redPackets.clear();
    server.fallback = ScriptedFetch::Ok(WithServers(c.extra, 3));
    LogCapture log;
    StartOwner();
    EXPECT_EQ(adInits.size(), 1u);
    EXPECT_TRUE(redPackets.empty());
    // A remote document brings two start attempts, so the group without addresses is reported
    // twice; the other two cases stay silent.
    EXPECT_EQ(log.Count(LogType::Warning), c.warning ? 2 : 0);  // once per start attempt
    if (c.warning) {
      EXPECT_EQ(log.Count(LogType::Warning, c.warning), 2);
    }
  }
}

// Paths are joined to the server address, while full addresses count only from the server's own
// document and only with https. A rejected address is dropped by itself, so RemotePlainHttp still
// starts with its second one.
TEST_F(GameConfigManagerTest, CashRewardAddressesAreHttpsOnTheServerOrNamedByItsDocument) {
  const struct {
    const char* name;
    bool remote;  // the document came from the server, else the packaged copy
    const char* urls;
    std::vector<std::string> used;
    const char* warning;  // nullptr: none
  } cases[] = {
      {"RemotePathAndHost",
       true,
       R"(["/rp","https://cash.test/rp"])",
       {"https://game.test:8443/rp", "https://cash.test/rp"},
       nullptr},
      {"RemotePlainHttp",
       true,
       R"(["http://cash.test/rp","https://cash.test/rp"])",
       {"https://cash.test/rp"},
       "not https://"},
      {"RemoteOnlyHttp", true, R"(["http://cash.test/rp"])", {}, "not https://"},
      {"LocalHost", false, R"(["https://local.test/rp"])", {}, "packaged configuration names a cash-reward host"},
      {"LocalPath", false, R"(["/rp"])", {"https://game.test:8443/rp"}, nullptr},
  };
  ASSERT_TRUE(engine::NetworkAccess::SetServer(kServer));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    Manager::Instance().ResetForTests();
    Manager::Instance().SetFetch(server.fetch());
    redPackets.clear();
    const std::string doc = WithServers(std::string(R"(,"serverURL":[{"urls":)") + c.urls + "}]", 1);
    if (c.remote) {
      server.fallback = ScriptedFetch::Ok(doc);
    } else {
      server.fallback = ScriptedFetch::Fail("Refused");
      UseLocalCopy(doc);
    }
    LogCapture log;
    StartOwner();
    if (c.used.empty()) {
      // With no usable address left the client is not started at all, rather than started with an
      // empty list.
      EXPECT_TRUE(redPackets.empty());
    } else {
      ASSERT_FALSE(redPackets.empty());
      EXPECT_EQ(redPackets[0].urls, c.used);
    }
    if (c.warning) {
      EXPECT_GE(log.Count(LogType::Warning, c.warning), 1);
    }
    // A host the server's own document named may be reached; others not.
    EXPECT_EQ(engine::NetworkAccess::Refusal("https://cash.test/rp/login").has_value(),
              !(c.remote && std::string(c.urls).find("https://cash.test") != std::string::npos));
    // This holds even in the LocalHost case, which names the host: the packaged copy cannot widen
    // what may be reached.
    EXPECT_TRUE(engine::NetworkAccess::Refusal("https://local.test/rp/login").has_value());
    // Permission for a host covers https only, so this is refused even in the cases that allow the
    // same host.
    EXPECT_TRUE(engine::NetworkAccess::Refusal("http://cash.test/rp/login").has_value());
    ASSERT_TRUE(engine::NetworkAccess::SetServer(kServer));  // forget what this case allowed
  }
}

TEST_F(GameConfigManagerTest, WithoutAnyDocumentOnlyTheFailurePathRuns) {
  UseLocalCopy(std::nullopt);
  StartOwner();
  RunSeconds(11);
  EXPECT_TRUE(adInits.empty());
  EXPECT_TRUE(redPackets.empty());  // the defaults have no server groups
  // Tracking takes its channel from the app settings, not from the game configuration, so it
  // starts all the same.
  EXPECT_EQ(tracking.size(), 1u);
}

TEST_F(GameConfigManagerTest, WithoutAppSettingsNothingStarts) {
  // The address templates are part of these settings, so without them there is nothing to fetch.
  // The error is expected once for the whole run, not once per frame.
  engine::Resources::Override("Configs/AppConfig", std::nullopt);
  LogCapture log;
  StartOwner();
  RunSeconds(2);
  EXPECT_TRUE(server.addresses.empty());
  EXPECT_TRUE(tracking.empty());
  EXPECT_EQ(log.Count(LogType::Error, engine::LogTag{"config.no_app_settings"}), 1);
}

// The settings have no separate entry for Traditional Chinese, so it has to map to cn. Only the
// first address matters here, not the outcome of the fetch.
TEST_F(GameConfigManagerTest, TraditionalChineseFetchesTheCnDocument) {
  engine::Device::SetSystemLanguage("ChineseTraditional");
  StartOwner();
  ASSERT_FALSE(server.addresses.empty());
  EXPECT_EQ(server.addresses[0].rfind("https://game.test:8443/config/cn/", 0), 0u);
}

TEST_F(GameConfigManagerTest, EmptyHooksAreSkipped) {
  // Replaces the recorders from SetUp with empty hooks. Calling an empty std::function throws, so
  // the owner has to test each hook before use; a missing ad manager is logged, but not as an
  // error.
  ConfigConsumers::Get() = ConfigConsumers{};
  server.fallback = ScriptedFetch::Ok(kRemote);
  LogCapture log;
  StartOwner();
  EXPECT_TRUE(Manager::Instance().remoteLoaded());
  EXPECT_TRUE(log.Contains(engine::LogTag{"config.no_ad_manager"}));
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
