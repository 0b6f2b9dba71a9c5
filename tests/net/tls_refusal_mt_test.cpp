// Every client path that speaks HTTPS against servers whose certificates
// must be refused: one that signs itself, one for another host name, one
// that has expired. The raw HTTP client, the configuration fetch, event and
// error reports and the red-packet client each refuse them with the TLS
// error kind and a log line, and nothing reaches the game as a success. A
// fourth server with a good certificate from the same trusted CA is served
// by every path, so each refusal is the certificate's doing. Replies come
// back on pool workers while the main thread runs frames.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "analytics/analytics.h"
#include "analytics/report_pump.h"
#include "cash_rewards/memory_red_packet_view.h"
#include "cash_rewards/network_transport.h"
#include "cash_rewards/red_packet_ad_listener.h"
#include "cash_rewards/red_packet_manager.h"
#include "cert_maker.h"
#include "config/app_config.h"
#include "config/config_endpoint.h"
#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/net/http_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"
#include "net/network_manager.h"
#include "support/dev_server.h"
#include "support/temp_dir.h"

namespace {

using engine::HttpClient;
using engine::HttpError;
using engine::LogCapture;
using engine::LogType;
using OrvoGames::Net::ErrorReport;
using OrvoGames::Net::EventReport;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Runs frames of 1/64 s until `done` holds; false after 15 s of real time.
bool FramesUntil(const std::function<bool()>& done) {
  return WaitFor([&] {
    engine::Engine::Tick(1.0f / 64.0f);
    return done();
  });
}

struct CertCase {
  const char* name;
  devserver::CertFiles devserver::RefusalCertFiles::*files;
  bool accepted;
  const char* reason;  // part of the TLS library's text when refused
};

void PrintTo(const CertCase& c, std::ostream* os) { *os << c.name; }

const CertCase kCases[] = {
    {"Good", &devserver::RefusalCertFiles::good, true, ""},
    {"SelfSigned", &devserver::RefusalCertFiles::selfSigned, false, "self-signed certificate"},
    {"WrongHost", &devserver::RefusalCertFiles::wrongHost, false, "no alternative certificate subject name"},
    {"Expired", &devserver::RefusalCertFiles::expired, false, "certificate has expired"},
};
constexpr int kCaseCount = sizeof kCases / sizeof kCases[0];

class HostComponent : public engine::Component {};

class TlsRefusal : public ::testing::TestWithParam<CertCase> {
 protected:
  // One server per certificate for the whole suite; the certificates are
  // made here and live only in a temporary folder.
  static void SetUpTestSuite() {
    certDir_ = ringfall::test_support::MakeTempDir("tls-certs");
    std::string error;
    certsMade_ = devserver::MakeRefusalTestCertificates(certDir_, certs_, error);
    if (!certsMade_) return;
    for (int i = 0; i < kCaseCount; ++i) {
      const devserver::CertFiles& files = certs_.*kCases[i].files;
      servers_[i] = new ringfall::test_support::DevServer();
      servers_[i]->Start({"--cert", files.serverCert.string(), "--key", files.serverKey.string()});
    }
  }
  static void TearDownTestSuite() {
    for (auto*& server : servers_) {
      delete server;
      server = nullptr;
    }
    std::error_code ec;
    std::filesystem::remove_all(certDir_, ec);
  }

  void SetUp() override {
    ASSERT_TRUE(certsMade_);
    for (int i = 0; i < kCaseCount; ++i) {
      if (std::string(kCases[i].name) == GetParam().name) server = servers_[i];
    }
    ASSERT_NE(server, nullptr);
    ASSERT_GT(server->port, 0) << GetParam().name << " server did not start: " << server->readyLine;
    engine::Engine::Reset();
    engine::Time::SetClock(&clock);
    engine::Random::Seed(2026);
    engine::Log::SetEchoEnabled(false);
    engine::PlayerPrefs::Open("");
    HttpClient::SetDefaultCaFile(certs_.caCert.string());
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Templates::Clear();
    engine::SceneManager::ClearScenes();
    HttpClient::SetDefaultCaFile("");
    engine::PlayerPrefs::Close();
    engine::Time::SetClock(nullptr);
    engine::Log::SetEchoEnabled(true);
  }

  bool Accepted() const { return GetParam().accepted; }
  // A warning naming the TLS failure and the library's reason.
  static bool WarnedTls(const LogCapture& log, const char* kind) {
    for (const auto& line : log.Lines()) {
      if (line.type == LogType::Warning && line.message.find(kind) != std::string::npos &&
          line.message.find(GetParam().reason) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  static std::string certDir_;
  static bool certsMade_;
  static devserver::RefusalCertFiles certs_;
  static ringfall::test_support::DevServer* servers_[kCaseCount];
  ringfall::test_support::DevServer* server = nullptr;
  engine::ManualClock clock;
};

std::string TlsRefusal::certDir_;
bool TlsRefusal::certsMade_ = false;
devserver::RefusalCertFiles TlsRefusal::certs_;
ringfall::test_support::DevServer* TlsRefusal::servers_[kCaseCount] = {};

TEST_P(TlsRefusal, RawHttpClient) {
  engine::HttpRequest request = server->Get("/admin/stats");
  request.caFile = certs_.caCert.string();
  std::atomic<bool> done{false};
  engine::HttpResponse response;
  ASSERT_TRUE(HttpClient::Send(std::move(request), [&](const engine::HttpResponse& r) {
    response = r;
    done = true;
  }));
  ASSERT_TRUE(WaitFor([&] { return done.load(); }));
  if (Accepted()) {
    EXPECT_EQ(response.error, HttpError::None) << response.errorText;
    EXPECT_EQ(response.status, 200);
    return;
  }
  EXPECT_EQ(response.error, HttpError::Tls) << engine::HttpErrorName(response.error) << ": " << response.errorText;
  EXPECT_EQ(response.status, 0);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.errorText.find(GetParam().reason), std::string::npos) << response.errorText;
}

TEST_P(TlsRefusal, ConfigurationFetch) {
  using Manager = OrvoGames::Config::ConfigManager<Config::OrVoGameConfig>;
  LogCapture log;
  ASSERT_TRUE(OrvoGames::Config::ConfigEndpoint::Override(server->baseUrl, certs_.caCert.string()));
  const auto app = OrvoGames::BuildTools::Config::AppConfig::Instance();
  ASSERT_TRUE(app);
  int remote = 0;
  int loaded = 0;
  {
    Manager manager;
    engine::Component* host = engine::GameObject::Create("Host")->AddComponent<HostComponent>();
    manager.Init(
        host, app->GetLocalizedConfig("en").configURL, [&](const Manager::ConfigPtr&) { ++loaded; }, [] {}, nullptr,
        [&](const Manager::ConfigPtr&) { ++remote; });
    if (Accepted()) {
      EXPECT_TRUE(FramesUntil([&] { return remote == 1; }));
      EXPECT_TRUE(manager.remoteLoaded());
    } else {
      EXPECT_TRUE(FramesUntil([&] { return WarnedTls(log, "Tls"); })) << "no warning naming the TLS failure";
      EXPECT_EQ(remote, 0);
      EXPECT_FALSE(manager.remoteLoaded());
      EXPECT_EQ(loaded, 1);  // the local copy stands in
    }
    engine::Engine::Reset();  // stops the manager's tasks before it goes
  }
  OrvoGames::Config::ConfigEndpoint::ClearOverride();
}

// Event and error reports from the game's own paths (the tracking manager,
// the log): a refused post is kept for a later try, never counted as
// delivered.
TEST_P(TlsRefusal, EventAndErrorReports) {
  using OrvoGames::Tracking::DataTrackingManager;
  using OrvoGames::Tracking::OrvoDataTracker;
  using OrvoGames::Tracking::TrackingSwitches;
  LogCapture log;
  const std::string profile = ringfall::test_support::MakeTempDir("tls-profile");
  auto& events = EventReport::Instance().sender();
  auto& errors = ErrorReport::reporter().sender();
  events.Reset();
  errors.Reset();
  OrvoDataTracker::ResetStatics();
  TrackingSwitches::Unpublish();
  OrvoGames::Tracking::StartReporting({profile, server->baseUrl});
  TrackingSwitches::Publish({.openErrorReport = true, .openDataTracker = true});
  DataTrackingManager::Instance()->trackEvent("CanShowInterstitial", {{"canShow", "True"}});
  engine::Log::Error("an error for the refused sink");
  // The pump starts what the main thread queued and turns a failed post
  // into a back-off, as the frame's pump does.
  const auto settled = [](OrvoGames::Net::ReportSender& s) {
    OrvoGames::Tracking::PumpReports();
    return s.delivered() == 1 || s.backingOff();
  };
  EXPECT_TRUE(WaitFor([&] { return settled(events) && settled(errors); }))
      << "events delivered " << events.delivered() << " queued " << events.queued() << ", errors delivered "
      << errors.delivered() << " queued " << errors.queued();
  for (auto* sender : {&events, &errors}) {
    if (Accepted()) {
      EXPECT_EQ(sender->delivered(), 1u);
      EXPECT_EQ(sender->queued(), 0u);
    } else {
      EXPECT_EQ(sender->delivered(), 0u);
      EXPECT_EQ(sender->queued(), 1u);  // kept at the head for the retry
      EXPECT_TRUE(sender->backingOff());
    }
  }
  if (!Accepted()) {
    EXPECT_TRUE(WarnedTls(log, "TLS"));
  }
  WaitFor([&] { return !events.inFlight() && !errors.inFlight(); });
  ErrorReport::Uninstall();
  TrackingSwitches::Unpublish();
  events.Reset();
  errors.Reset();
  OrvoDataTracker::ResetStatics();
  OrvoGames::Tracking::SetReportServer("");
  OrvoGames::Tracking::SdkJournal::SetDirectory("");
  std::error_code ec;
  std::filesystem::remove_all(profile, ec);
}

TEST_P(TlsRefusal, RedPacketClient) {
  LogCapture log;
  ringfall::cash_rewards::RedPacketAdListener listener;
  ringfall::cash_rewards::SetRedPacketTransport(std::make_shared<ringfall::cash_rewards::NetworkTransport>());
  ringfall::cash_rewards::RedPacketManager::SetViewFactory([](ringfall::cash_rewards::RedPacketManager&) {
    return std::make_unique<ringfall::cash_rewards::MemoryRedPacketView>();
  });
  engine::GameObject* root = engine::GameObject::Create("RedEnvelope");
  auto* manager = engine::GameObject::Create("RedPacketManager", root->transform())
                      ->AddComponent<ringfall::cash_rewards::RedPacketManager>();
  manager->Init({server->Url("/redpacket")}, &listener, 50.0f, 5.0f);
  if (Accepted()) {
    EXPECT_TRUE(FramesUntil([&] { return manager->playerId != 0; }));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerId"));
  } else {
    EXPECT_TRUE(FramesUntil([&] { return WarnedTls(log, "TLS"); })) << "no warning naming the TLS failure";
    // A few more frames: a late success would show here.
    for (int i = 0; i < 32; ++i) engine::Engine::Tick(1.0f / 64.0f);
    EXPECT_EQ(manager->playerId, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerId"));
  }
  engine::Engine::Reset();
  ringfall::cash_rewards::SetRedPacketTransport(nullptr);
  ringfall::cash_rewards::RedPacketManager::SetViewFactory(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Certificates, TlsRefusal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
