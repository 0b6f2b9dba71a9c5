// The configuration manager against the real dev server over HTTPS on
// loopback: a document loaded and published; each injected fault leaves the
// local copy in force with one warning and a later retry succeeds; a server
// whose certificate is not from the given CA is refused. The replies arrive
// on pool workers while the main thread runs frames.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "config/app_config.h"
#include "config/config_consumers.h"
#include "config/config_endpoint.h"
#include "config/config_manager.h"
#include "config/game_config_helper.h"
#include "config/game_config_manager.h"
#include "config/orvo_game_config.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/engine.h"
#include "engine/storage/player_prefs.h"
#include "support/dev_server.h"

namespace {

using Config::OrVoGameConfig;
using configtest::Document;
using configtest::Element;
using engine::LogCapture;
using engine::LogType;
using OrvoGames::Config::ConfigEndpoint;
using OrvoGames::Config::ConfigFetchLimits;
using OrvoGames::Config::GameConfigHelper;
using ringfall::test_support::DevServer;
using Manager = OrvoGames::Config::ConfigManager<OrVoGameConfig>;
using ConfigPtr = Manager::ConfigPtr;
using namespace std::chrono_literals;

// Runs the configuration manager over real connections while the test thread ticks the engine.
// SetUp points the process-wide endpoint at the dev server, a test chooses faults or another
// address, Start() begins the load and RunUntil() ticks until the awaited result shows. The local
// copy is known by noAdTipsNum 1, the served document by a URL with the server's own address. The
// server outlives the single test and the endpoint, limits, shared manager and consumers are
// global, so SetUp and TearDown must put them back.
const std::string kLocal = Document(
    {Element(R"("userLabel":"UserA","noAdTipsNum":1,"serverURL":[{"urls":["https://local"]}])")});

class ConfigAgainstDevServer : public configtest::ConfigTest {
 protected:
  // One server serves a whole suite, as starting it per test would cost time. The outcome is kept
  // so that SetUp can fail each test with a clear message.
  static void SetUpTestSuite() {
    server_ = new DevServer();
    serverUp_ = server_->Start();
  }
  static void TearDownTestSuite() {
    // ServerFaults is a suite of its own and passes through here again with the same static
    // pointer, which therefore must not be left dangling.
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    ConfigTest::SetUp();
    ASSERT_TRUE(serverUp_) << "ringfall-devserver did not start";
    // Faults left over from an earlier test would otherwise hit this one. A failed assertion in
    // SetUp also keeps the test body from running.
    ASSERT_TRUE(server_->SetFaults("{}"));
    ASSERT_TRUE(ConfigEndpoint::Override(server_->baseUrl, server_->caFile));
    // Short limits keep the fault cases quick: a reply delayed by 4000 ms outlasts both times, and
    // 2097152 bytes is twice the 1048576 allowed.
    ConfigEndpoint::SetLimits(ConfigFetchLimits{2000ms, 1500ms, 1 << 20});
    UseLocalCopy(kLocal);
  }
  void TearDown() override {
    ConfigEndpoint::SetLimits(ConfigFetchLimits{});
    ConfigTest::TearDown();
    Manager::Instance().ResetForTests();
    // A consumer set by a test may refer to locals of that test, which are gone by now, so it must
    // not stay registered.
    Config::ConfigConsumers::Get() = Config::ConfigConsumers{};
  }

  // The shipped English address template, as the game uses it.
  static std::string Template() {
    const auto app = OrvoGames::BuildTools::Config::AppConfig::Instance();
    return app ? app->GetLocalizedConfig("en").configURL : std::string();
  }

  void Start() {
    manager.Init(
        MakeHost(), Template(), [this](const ConfigPtr& c) { loaded.push_back(c); }, [this] { ++failed; }, nullptr,
        [this](const ConfigPtr& c) { remote.push_back(c); });
  }

  // Runs frames of 0.25 s of game time until `done`, for at most 20 s of
  // real time.
  static bool RunUntil(const std::function<bool()>& done) {
    // The limit is in real time because the replies are real; steady_clock is unaffected by
    // changes to the system time.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
      // Each frame moves game time by 0.25 s but takes about 5 ms, so a retry wait of 1 s passes
      // in four frames. The sleep gives the workers time to deliver a reply.
      engine::Engine::Tick(0.25f);
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  static bool IsRemote(const ConfigPtr& config) {
    return config && !config->serverURL.empty() && !config->serverURL[0].urls.empty() &&
           config->serverURL[0].urls[0] == server_->baseUrl + "/redpacket";
  }

  static DevServer* server_;
  static bool serverUp_;
  Manager manager;
  std::vector<ConfigPtr> loaded;
  std::vector<ConfigPtr> remote;
  int failed = 0;
};

DevServer* ConfigAgainstDevServer::server_ = nullptr;
bool ConfigAgainstDevServer::serverUp_ = false;

TEST_F(ConfigAgainstDevServer, LoadsAndPublishesTheServedDocument) {
  LogCapture log;
  Start();
  ASSERT_TRUE(RunUntil([this] { return !remote.empty(); }));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], remote[0]);
  EXPECT_TRUE(IsRemote(remote[0]));
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<OrVoGameConfig>(), remote[0]);
  EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), "UserA");
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  // Exactly one line with this address means that the first attempt succeeded.
  EXPECT_EQ(log.Count(LogType::Info, "config url:" + server_->baseUrl + "/config/en/"), 1);
  EXPECT_EQ(failed, 0);
}

struct ServerFault {
  const char* name;
  const char* faults;
  const char* logged;  // fragment of the one warning
};

std::ostream& operator<<(std::ostream& out, const ServerFault& c) { return out << c.name; }

class ServerFaults : public ConfigAgainstDevServer, public ::testing::WithParamInterface<ServerFault> {};

// Waits first for the local copy and then, with the faults still set, for the remote document. The
// faults have to run out by themselves, since the test does not clear them.
TEST_P(ServerFaults, LeaveTheLocalCopyInForceUntilARetrySucceeds) {
  const ServerFault& c = GetParam();
  ASSERT_TRUE(server_->SetFaults(c.faults));
  LogCapture log;
  Start();
  ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
  EXPECT_FALSE(IsRemote(loaded[0]));
  // The number comes from the local copy, which shows that the loaded record is not merely one of
  // defaults.
  EXPECT_EQ(loaded[0]->noAdTipsNum, 1);  // the local copy
  EXPECT_FALSE(manager.remoteLoaded());
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<OrVoGameConfig>(), nullptr);

  ASSERT_TRUE(RunUntil([this] { return !remote.empty(); }));
  EXPECT_TRUE(IsRemote(remote[0]));
  EXPECT_TRUE(IsRemote(manager.GetConfig()));
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<OrVoGameConfig>(), remote[0]);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(failed, 0);
  // Several failed attempts in one outage may produce a single warning; the next line checks that
  // it is the expected one.
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_EQ(log.Count(LogType::Warning, c.logged), 1);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// For a reset or truncated reply the fragment matches just the part about turning to the local
// copy, not a named error as in the other cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerFaults,
    ::testing::Values(ServerFault{"TimeOut", R"({"config":{"delayMs":4000,"times":2}})", "TimedOut"},
                      ServerFault{"Status500", R"({"config":{"status":500,"times":2}})", "HttpStatus (status 500)"},
                      ServerFault{"Redirect", R"({"config":{"status":302,"times":2}})",
                                  "the server answered HTTP 302 instead of the document"},
                      ServerFault{"BadJson", R"({"config":{"invalidJson":true,"times":2}})", "not valid JSON"},
                      ServerFault{"Oversized", R"({"config":{"oversizeBytes":2097152,"times":2}})", "TooLarge"},
                      ServerFault{"Reset", R"({"config":{"reset":true,"times":2}})", "readLocal:True"},
                      ServerFault{"Truncated", R"({"config":{"truncate":true,"times":2}})", "readLocal:True"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigAgainstDevServer, AServerCertificateFromAnotherCaIsRefused) {
  // This second server lends nothing but its CA file; the requests still go to the shared one.
  DevServer other;
  ASSERT_TRUE(other.Start());
  // The address of one server, the CA of the other.
  ASSERT_TRUE(ConfigEndpoint::Override(server_->baseUrl, other.caFile));
  LogCapture log;
  Start();
  ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
  EXPECT_EQ(loaded[0]->noAdTipsNum, 1);
  // Several retries later the document is still refused.
  const std::size_t attempts = static_cast<std::size_t>(log.Count(LogType::Info, "Load Config. ReadLocal="));
  // Three further attempts must be seen first, as an empty `remote` straight after the start would
  // prove nothing about the retries.
  ASSERT_TRUE(RunUntil(
      [&] { return static_cast<std::size_t>(log.Count(LogType::Info, "Load Config. ReadLocal=")) >= attempts + 3; }));
  EXPECT_TRUE(remote.empty());
  EXPECT_FALSE(manager.remoteLoaded());
  EXPECT_EQ(log.Count(LogType::Warning, "Tls"), 1);
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<OrVoGameConfig>(), nullptr);
}

TEST_F(ConfigAgainstDevServer, WithNoServerListeningTheLocalCopyRunsWithOneWarning) {
  DevServer gone;
  ASSERT_TRUE(gone.Start());
  // Starting and stopping a server yields an address on which nothing listens any more. It is
  // copied before Stop(), and the CA of the running server completes the override.
  const std::string address = gone.baseUrl;
  gone.Stop();
  ASSERT_TRUE(ConfigEndpoint::Override(address, server_->caFile));
  LogCapture log;
  Start();
  // Five remote attempts are awaited, so the single warning below covers repeated refusals and not
  // just the first.
  ASSERT_TRUE(RunUntil([&] { return log.Count(LogType::Info, "Load Config. ReadLocal=False") >= 5; }));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->noAdTipsNum, 1);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "Refused"), 1);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ConfigAgainstDevServer, TheConfigurationOwnerLoadsTheRemoteDocumentAndLogsTheLabel) {
  std::vector<std::vector<std::string>> redPackets;
  // Must be in place before the component is created, because the load it starts calls this
  // consumer.
  Config::ConfigConsumers::Get().startRedPacket = [&](const std::vector<std::string>& urls, float, float) {
    redPackets.push_back(urls);
  };
  // The component works with the shared manager and not with the fixture's own, so state from
  // earlier use has to be cleared first.
  Manager::Instance().ResetForTests();
  LogCapture log;
  engine::GameObject::Create("GameConfigManager")->AddComponent<Config::GameConfigManager>();
  ASSERT_TRUE(RunUntil([] { return Manager::Instance().remoteLoaded(); }));
  EXPECT_EQ(log.Count(LogType::Info, "UserLabel:UserA"), 1);
  EXPECT_TRUE(IsRemote(Manager::Instance().GetConfig()));
  // One load calls the consumer twice; the first call already has to carry the address from the
  // served document.
  ASSERT_EQ(redPackets.size(), 2u);
  EXPECT_EQ(redPackets[0], std::vector<std::string>{server_->baseUrl + "/redpacket"});
}

}  // namespace
