// The load sequence on a manual clock with scripted replies: remote first,
// the local copy as fallback, the retry periods, the handler lists,
// publishing, the sticky label and what never reaches the log.
#include "config/config_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/game_config_helper.h"
#include "config/orvo_game_config.h"
#include "config/user_label.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/storage/player_prefs.h"

namespace {

using Config::OrVoGameConfig;
using configtest::Document;
using configtest::Element;
using configtest::ScriptedFetch;
using engine::LogCapture;
using engine::LogType;
using OrvoGames::Config::ConfigManager;
using OrvoGames::Config::GameConfigHelper;
using OrvoGames::Config::IGameConfig;
using Manager = ConfigManager<OrVoGameConfig>;
using ConfigPtr = Manager::ConfigPtr;

// Runs whole load sequences of ConfigManager without a network or real waiting. A test scripts the
// replies, chooses the local copy, calls Start() and moves time on with RunSeconds(); then it
// reads the recorded handler calls, the published record, the stored label and the log. The script
// must be ready before Start(), because an attempt whose reply is at hand finishes inside that
// call. The two documents differ only in noAdTipsNum, 1 for local and 2 for remote, so that number
// tells which one is in force.
const std::string kLocal = Document({Element(R"("userLabel":"UserA","labelRatio":100,"noAdTipsNum":1)")});
const std::string kRemote = Document({Element(R"("userLabel":"UserA","labelRatio":100,"noAdTipsNum":2)")});
// {0} takes the app version and {1} the time in milliseconds.
const char* const kTemplate = "https://config.example/config/en/{0}?t={1}";

class ConfigManagerTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    manager.SetFetch(server.fetch());
    // The manual clock counts seconds and the address needs milliseconds: 1767225600 becomes
    // 1767225600000.
    manager.SetClockMillis([this] { return clock.UnixSeconds() * 1000; });
    UseLocalCopy(kLocal);
  }

  // Starts a sequence with the three handlers recording into the lists.
  void Start(bool withRemoteHandler = true) {
    // An empty remote handler is not a mere omission: it changes the sequence, so that the local
    // copy is published and no retry follows.
    manager.Init(
        MakeHost(), kTemplate, [this](const ConfigPtr& c) { loaded.push_back(c); }, [this] { ++failed; }, nullptr,
        withRemoteHandler ? Manager::LoadedHandler([this](const ConfigPtr& c) { remote.push_back(c); })
                          : Manager::LoadedHandler());
  }

  // A null record reads as -1, which no document here uses, so a comparison fails instead of the
  // test crashing.
  static int Tips(const ConfigPtr& c) { return c ? c->noAdTipsNum : -1; }
  static std::shared_ptr<const OrVoGameConfig> Published() {
    return GameConfigHelper::GetRemoteConfig<OrVoGameConfig>();
  }

  // Declared ahead of the manager and therefore destroyed after it, as the manager holds a fetch
  // made from this object.
  ScriptedFetch server;
  Manager manager;
  std::vector<ConfigPtr> loaded;
  std::vector<ConfigPtr> remote;
  int failed = 0;
};

TEST_F(ConfigManagerTest, ARemoteDocumentAtTheFirstAttemptRaisesBothEventsAndPublishes) {
  server.Then(ScriptedFetch::Ok(kRemote));
  LogCapture log;
  Start();
  RunSeconds(1);
  ASSERT_EQ(loaded.size(), 1u);
  ASSERT_EQ(remote.size(), 1u);
  // Pointer equality: both handler lists and the published record share one object, not equal
  // copies.
  EXPECT_EQ(loaded[0], remote[0]);
  EXPECT_EQ(Tips(loaded[0]), 2);
  EXPECT_EQ(Published(), loaded[0]);
  EXPECT_TRUE(manager.configLoaded());
  EXPECT_TRUE(manager.remoteLoaded());
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(server.addresses.size(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), "UserA");
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  EXPECT_TRUE(log.Contains(engine::LogTag{"config.loaded"}));
  RunSeconds(10);
  EXPECT_EQ(server.addresses.size(), 1u);  // nothing more to fetch
}

TEST_F(ConfigManagerTest, TheAddressCarriesVersionAndTimeAndIsNeverReused) {
  clock.SetUnixSeconds(1767225600);
  // Nothing is scripted, so the fallback refuses each fetch and the retries supply a series of
  // addresses to compare.
  Start();
  RunSeconds(3);
  ASSERT_GE(server.addresses.size(), 3u);
  EXPECT_EQ(server.addresses[0],
            "https://config.example/config/en/" + engine::Device::appVersion() + "?t=1767225600000");
  // With the time stuck at 5, the manager itself has to make consecutive addresses differ; the
  // loop compares neighbours.
  manager.SetClockMillis([] { return 5; });  // a clock standing still
  RunSeconds(3);
  for (std::size_t i = 1; i < server.addresses.size(); ++i) EXPECT_NE(server.addresses[i], server.addresses[i - 1]);
}

// `ok` decides which text counts: true delivers `body` as a successful reply, false delivers
// `error` as a failed fetch and leaves `body` unused.
struct FaultCase {
  const char* name;
  bool ok;
  const char* body;
  const char* error;
  const char* logged;  // fragment of the warning
};

// GoogleTest finds this operator when it prints a parameter; without it a failure would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

class FailedRemote : public ConfigManagerTest, public ::testing::WithParamInterface<FaultCase> {};

// Follows one outage from the first failure to recovery. Four replies fail in the same way and the
// fifth fetch gets the remote document from the fallback.
TEST_P(FailedRemote, LeavesTheLocalCopyInForceAndRetriesWithGrowingWaitsUntilItArrives) {
  const FaultCase& c = GetParam();
  for (int i = 0; i < 4; ++i) server.Then(c.ok ? ScriptedFetch::Ok(c.body) : ScriptedFetch::Fail(c.error));
  server.fallback = ScriptedFetch::Ok(kRemote);
  LogCapture log;
  Start();
  EXPECT_TRUE(manager.configLoaded());
  EXPECT_FALSE(manager.remoteLoaded());
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(Tips(loaded[0]), 1);  // the local copy
  // While a remote handler waits, the local copy is handed to the loaded handlers but not
  // published.
  EXPECT_EQ(Published(), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  // Together with the total of one above, this shows that the single warning is the expected one.
  EXPECT_EQ(log.Count(LogType::Warning, c.logged), 1);
  EXPECT_TRUE(log.Contains(engine::LogTag{"config.local_copy_used"}));

  // The first remote retry follows the local copy at once, then after
  // 0.5-1 s, 1-2 s and 2-4 s.
  RunSeconds(0.4);
  EXPECT_EQ(server.addresses.size(), 2u);
  // Counted from Start(), the third fetch falls at 0.5-1 s, the fourth at 1.5-3 s and the fifth at
  // 3.5-7 s. At 3.4 s there are thus three or four, and at 7.1 s, after the next step, all five.
  RunSeconds(3.0);
  EXPECT_GE(server.addresses.size(), 3u);
  EXPECT_LE(server.addresses.size(), 4u);
  EXPECT_TRUE(remote.empty());
  EXPECT_EQ(Tips(manager.GetConfig()), 1);
  RunSeconds(3.7);
  EXPECT_EQ(server.addresses.size(), 5u);
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(Tips(remote[0]), 2);
  EXPECT_EQ(Tips(manager.GetConfig()), 2);
  EXPECT_EQ(Published(), remote[0]);
  EXPECT_EQ(loaded.size(), 1u);  // not raised again
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(log.Count(LogType::Warning), 1);  // one warning for the whole outage
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The name of each case becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRemote,
    ::testing::Values(FaultCase{"HttpError", false, R"({"error":"boom"})", "HttpStatus (status 500)", "HttpStatus"},
                      FaultCase{"TimedOut", false, "", "TimedOut: after 10000 ms", "TimedOut"},
                      FaultCase{"TooLarge", false, "", "TooLarge", "TooLarge"},
                      FaultCase{"EmptyBody", true, "", "", "the remote configuration is empty"},
                      FaultCase{"NotJson", true, "{\"configs\":[{\"userLabel\"", "", "not valid JSON"},
                      FaultCase{"WrongShape", true, R"({"configs":"UserA"})", "", "'configs' is not a list"},
                      FaultCase{"RootNotObject", true, R"(["UserA"])", "", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigManagerTest, WithoutAnyDocumentTheAttemptsBackOff) {
  UseLocalCopy(std::nullopt);
  LogCapture log;
  Start();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(manager.configLoaded());
  EXPECT_EQ(log.Count(LogType::Error, engine::LogTag{"config.load_failed"}), 1);
  // The first wait is 5 s, halved at most by jitter.
  RunSeconds(2.4);
  EXPECT_EQ(failed, 1);
  RunSeconds(2.7);
  EXPECT_EQ(failed, 2);
  // Then each wait doubles: in 100 s five or six attempts, not twenty.
  RunSeconds(94.9);
  // Attempts after the first fall at 2.5-5 s, 7.5-15 s, 17.5-35 s, 37.5-75 s and 77.5-155 s, and
  // the next not before 157.5 s. By 100 s that makes five for certain and perhaps a sixth.
  EXPECT_GE(failed, 5);
  EXPECT_LE(failed, 6);
  EXPECT_TRUE(loaded.empty());
  // Defaults stand meanwhile, a fresh record each call.
  const ConfigPtr a = manager.GetConfig();
  const ConfigPtr b = manager.GetConfig();
  EXPECT_NE(a, b);
  EXPECT_EQ(nlohmann::json(*a), nlohmann::json(OrVoGameConfig{}));

  UseLocalCopy(kLocal);  // the next attempt (the wait is capped at 5 min) finds a document
  const int failures = failed;
  // One second more than the 300 s cap, so the pending wait ends within this step whatever its
  // length.
  RunSeconds(301);
  EXPECT_EQ(failed, failures);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(Tips(loaded[0]), 1);
}

TEST_F(ConfigManagerTest, AnUnusableLocalCopyIsAFailureToo) {
  // Valid JSON of the wrong shape: "configs" is an object where a list is needed.
  UseLocalCopy(R"({"configs":{}})");
  LogCapture log;
  Start();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(log.Count(LogType::Error, engine::LogTag{"config.local_copy_unusable"}), 1);
  EXPECT_FALSE(manager.configLoaded());
  server.fallback = ScriptedFetch::Ok(kRemote);
  // The first wait is at most 5 s. The remote document is then the first usable one, so it raises
  // both events.
  RunSeconds(5);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(Tips(loaded[0]), 2);
  ASSERT_EQ(remote.size(), 1u);
}

// With nobody waiting for a remote document, the local copy ends the sequence: it is published,
// logged as the remote load would be, and the fetch count stays at one.
TEST_F(ConfigManagerTest, WithoutARemoteHandlerTheLocalCopyIsPublished) {
  LogCapture log;
  Start(/*withRemoteHandler=*/false);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(Published(), loaded[0]);
  EXPECT_TRUE(log.Contains(engine::LogTag{"config.remote_loaded"}));
  RunSeconds(5);
  EXPECT_EQ(server.addresses.size(), 1u);  // no background retry
}

TEST_F(ConfigManagerTest, AFetchStillInFlightIsWaitedFor) {
  // Held replies stay pending, so the manager must neither turn to the local copy nor fetch again
  // during the 3 s. After Release() a single frame is enough to take the reply.
  server.hold = true;
  server.Then(ScriptedFetch::Ok(kRemote));
  Start();
  RunSeconds(3);
  EXPECT_FALSE(manager.configLoaded());
  EXPECT_EQ(server.addresses.size(), 1u);
  server.Release();
  RunSeconds(0.25);
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(Tips(remote[0]), 2);
}

TEST_F(ConfigManagerTest, ADocumentWithoutConfigsLeavesTheDefaultsAndTheStoredLabel) {
  // The stored label differs from the default "UserA", so writing the label of the default record
  // over it would show.
  engine::PlayerPrefs::SetString("userLabel", "UserB");
  server.Then(ScriptedFetch::Ok(R"({"configs":[]})"));
  LogCapture log;
  Start();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(nlohmann::json(*loaded[0]), nlohmann::json(OrVoGameConfig{}));
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"config.no_configs"}), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), "UserB");
}

TEST_F(ConfigManagerTest, AThrowingHandlerIsLoggedAndTheSequenceGoesOn) {
  server.Then(ScriptedFetch::Fail("Refused"));
  server.fallback = ScriptedFetch::Ok(kRemote);
  // Added before Start(), so it runs ahead of the recording handler. The exception has to be
  // caught around the single handler, or the recording one would never run.
  manager.OnConfigLoadedEvent.Add([](const ConfigPtr&) { throw std::runtime_error("ad init broke"); });
  LogCapture log;
  Start();
  EXPECT_EQ(log.Count(LogType::Error, "ad init broke"), 1);
  ASSERT_EQ(loaded.size(), 1u);  // the handler after it still ran
  RunSeconds(2);
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_NE(Published(), nullptr);
}

TEST_F(ConfigManagerTest, RemovedHandlersAreNotRaised) {
  server.Then(ScriptedFetch::Ok(kRemote));
  int other = 0;
  // Add returns the id that Remove needs; the handler registered through Init is untouched by the
  // removal.
  const int id = manager.OnConfigLoadedEvent.Add([&other](const ConfigPtr&) { ++other; });
  manager.OnConfigLoadedEvent.Remove(id);
  Start();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(ConfigManagerTest, TheRemoteRetryEndsWithItsHost) {
  engine::Component* host = MakeHost("Owner");
  manager.Init(host, kTemplate, {}, {}, nullptr, [this](const ConfigPtr& c) { remote.push_back(c); });
  RunSeconds(2);
  const std::size_t fetches = server.addresses.size();
  EXPECT_GE(fetches, 2u);
  engine::Object::Destroy(host->gameObject());
  RunSeconds(5);
  // One more fetch is tolerated around the destruction of the host. The count taken here must then
  // hold still for another 5 s.
  EXPECT_LE(server.addresses.size(), fetches + 1);
  const std::size_t after = server.addresses.size();
  RunSeconds(5);
  EXPECT_EQ(server.addresses.size(), after);
}

TEST_F(ConfigManagerTest, NeitherTheDocumentNorItsKeysReachTheLog) {
  const std::string secretLocal = Document(
      {Element(R"("userLabel":"UserA","adConfigs":[{"appKey":"LOCAL-SECRET-KEY"}])")});
  const std::string secretRemote = Document(
      {Element(R"("userLabel":"UserA","adConfigs":[{"appKey":"REMOTE-SECRET-KEY"}])")});
  UseLocalCopy(secretLocal);
  // The replies lead through a parse error, the use of the local copy, a failed fetch and a good
  // load, so the messages of all four are searched for keys. The fragment "configs" in quotes
  // would betray a document logged whole.
  server.Then(ScriptedFetch::Ok("{\"configs\":[{\"appKey\":\"BROKEN-SECRET-KEY\""));
  server.Then(ScriptedFetch::Fail("HttpStatus (status 500)"));
  server.fallback = ScriptedFetch::Ok(secretRemote);
  LogCapture log;
  Start();
  RunSeconds(3);
  ASSERT_EQ(remote.size(), 1u);
  for (const auto& line : log.Lines()) {
    for (const char* secret : {"SECRET-KEY", "BODY-SECRET", "\"configs\""}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
  // The key is kept out of the log but still has to reach the record.
  EXPECT_EQ(remote[0]->adConfigs.at(0).appKey, "REMOTE-SECRET-KEY");
}

TEST_F(ConfigManagerTest, APublishedRecordOfAnotherTypeReadsAsNone) {
  // Publishing a record of a different type still counts as loaded. Reading it as OrVoGameConfig
  // gives null and one error, while reading it through the common interface works.
  GameConfigHelper::SetGameConfig(std::make_shared<OrvoGames::Config::DefaultGameConfig>());
  LogCapture log;
  EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<OrVoGameConfig>(), nullptr);
  EXPECT_EQ(log.Count(LogType::Error, "is not a"), 1);
  EXPECT_NE(GameConfigHelper::GetRemoteConfig<IGameConfig>(), nullptr);
}

}  // namespace
