// The red-packet client against the real dev server over HTTPS: a first
// login, packets earned and opened, the balance shown, stored and equal to
// the server's, withdrawals below and above the threshold, the record, every
// fault kind, a killed game, and a log free of personal data. Replies come
// back on pool workers, so these cross threads.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "cash_rewards/memory_red_packet_view.h"
#include "cash_rewards/network_transport.h"
#include "cash_rewards/red_packet_ad_listener.h"
#include "cash_rewards/red_packet_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/net/http_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"
#include "i18n/language_localization_manager.h"
#include "net/http_platform.h"
#include "net/network_manager.h"
#include "support/dev_server.h"

namespace {

using engine::HttpClient;
using engine::PlayerPrefs;
using nlohmann::json;
using ringfall::cash_rewards::RpButton;
using ringfall::cash_rewards::RpInput;
using ringfall::cash_rewards::RpObject;
using ringfall::cash_rewards::RpText;

// Stands in for the rewarded video: the reward is always earned.
class EarnedVideo : public ringfall::cash_rewards::RewardedVideoPrompt {
 public:
  // The callback runs before this returns, on the caller's thread, so no frame has to pass between
  // asking for the video and the reward.
  void ShowRewardVideo(const std::string&, std::function<void()> callback) override {
    ++shown;
    if (callback) callback();
  }
  int shown = 0;
};

// One game: engine, preferences file, client, panels in memory.
class Game {
 public:
  // Starts the client on `serverUrl` + "/redpacket" unless that is empty.
  Game(const std::string& prefsFile, const std::string& serverUrl) : listener_(std::make_shared<EarnedVideo>()) {
    // Clock, seed, preferences, transport and view factory are all in place before the manager is
    // created below: its view is read straight after AddComponent, and the restart test expects
    // the stored balance before any reply.
    engine::Engine::Reset();
    engine::Time::SetClock(&clock);
    engine::Random::Seed(2026);
    PlayerPrefs::Open(prefsFile);
    ringfall::cash_rewards::SetRedPacketTransport(std::make_shared<ringfall::cash_rewards::NetworkTransport>());
    ringfall::cash_rewards::RedPacketManager::SetViewFactory([](ringfall::cash_rewards::RedPacketManager&) {
      return std::make_unique<ringfall::cash_rewards::MemoryRedPacketView>();
    });
    engine::GameObject* root = engine::GameObject::Create("RedEnvelope");
    manager = engine::GameObject::Create("RedPacketManager", root->transform())
                  ->AddComponent<ringfall::cash_rewards::RedPacketManager>();
    view = dynamic_cast<ringfall::cash_rewards::MemoryRedPacketView*>(manager->view());
    // A gtest ASSERT cannot be used in a constructor, and every test works through this view, so a
    // view of another type ends the program.
    if (!view) std::abort();
    manager->isOpenLog = true;
    if (!serverUrl.empty()) manager->Init({serverUrl + "/redpacket"}, &listener_, 50.0f, 5.0f);
  }
  ~Game() {
    // The engine is reset first, while the transport, the view factory, the preferences and the
    // clock are still there. The clock must be detached by the end of this body, since it is a
    // member and is destroyed right after it.
    engine::Engine::Reset();
    engine::Templates::Clear();
    engine::SceneManager::ClearScenes();
    ringfall::cash_rewards::SetRedPacketTransport(nullptr);
    ringfall::cash_rewards::RedPacketManager::SetViewFactory(nullptr);
    PlayerPrefs::Close();
    engine::Time::SetClock(nullptr);
  }

  // Runs frames until `done` holds; false after 12 s of real time.
  bool RunUntil(const std::function<bool()>& done) {
    // The deadline runs on the steady clock because replies take real time, which the game's
    // manual clock does not measure. Twelve seconds leaves room for the 6.5 s delay in the fault
    // test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (std::chrono::steady_clock::now() < until) {
      // A frame runs before each check, so work queued for the main loop gets its turn. The short
      // sleep below gives the pool workers time to deliver replies.
      engine::Engine::Tick(1.0f / 64.0f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool LoggedIn() {
    // playerId is taken as 0 until the login has been answered.
    return RunUntil([&] { return manager->playerId != 0; });
  }
  // A long fall: asks whether a packet is due (the refusal interval has passed).
  bool EarnPacket() {
    clock.Advance(60.0);
    manager->CheckRedPacket();
    return RunUntil([&] { return view->IsActive(RpObject::waitOpen); });
  }
  bool OpenPacket() {
    // Both values are read before the click. The haveOpen panel may still be showing from an
    // earlier packet, so only a higher popIns proves that a new one came up. The balance must then
    // have risen as well, so an open that credits nothing returns false.
    const float before = manager->playerMoney;
    const int opened = view->popIns;
    view->Click(RpButton::open);
    return RunUntil([&] { return view->IsActive(RpObject::haveOpen) && view->popIns > opened; }) &&
           manager->playerMoney > before;
  }

  engine::ManualClock clock;
  // Init gets a plain pointer to this listener. As a member it outlives the engine reset in the
  // destructor.
  ringfall::cash_rewards::RedPacketAdListener listener_;
  // Neither pointer is owned here: the manager is a component of an engine object, and the view is
  // borrowed from the manager.
  ringfall::cash_rewards::RedPacketManager* manager = nullptr;
  ringfall::cash_rewards::MemoryRedPacketView* view = nullptr;
};

// The Game is left to each test instead of being a member, so that rules such as the starting
// balance can be set before the client logs in.
class RedPacketClient : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoEnabled(false);
    // The cash feature's texts as the Chinese player reads them.
    engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode("zh"));
    // The reload has to follow the change of language, because the manager is a single instance
    // shared by the whole process. TearDown repeats the pair in English so that later tests do not
    // inherit Chinese texts.
    ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
    ASSERT_TRUE(server.Start()) << server.readyLine;
    HttpClient::SetDefaultCaFile(server.caFile);
    // The file lies in the server's own data directory, so a second Game in the same test opens
    // the same preferences while each test has its own path.
    prefsFile = server.dataDir + "/game-prefs.sqlite";
  }
  void TearDown() override {
    engine::Device::SetSystemLanguage("English");
    ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
    HttpClient::SetDefaultCaFile("");
    engine::Log::SetEchoEnabled(true);
  }
  void SetRules(const std::string& rules) {
    ASSERT_EQ(HttpClient::Perform(server.Post("/admin/redpacket/rules", rules)).status, 200);
  }
  json Players() {
    return json::parse(HttpClient::Perform(server.Get("/admin/redpacket/players")).body, nullptr, false);
  }
  double ServerBalance() {
    const json p = Players();
    // Anything but exactly one player gives -1, which matches no balance expected here, so a stray
    // second player fails the comparison.
    return p.is_array() && p.size() == 1 ? p[0]["balance"].get<double>() : -1.0;
  }

  ringfall::test_support::DevServer server;
  std::string prefsFile;
};

TEST_F(RedPacketClient, EarnsOpensAndWithdrawsWithTheServerInAgreement) {
  // One packet of 15.50 stays below the withdrawal amount of 30 and two, 31.00, pass it, so the
  // test sees both sides of the threshold.
  SetRules(R"({"packetMinCents":1550,"packetMaxCents":1550})");
  // Capturing starts before the game does, so the search for personal data at the end covers the
  // login too.
  engine::LogCapture log;
  Game game(prefsFile, server.baseUrl);
  ASSERT_TRUE(game.LoggedIn());
  EXPECT_EQ(Players().size(), 1u);
  EXPECT_EQ(game.view->GetText(RpText::cashNum), "0元");

  ASSERT_TRUE(game.EarnPacket());
  ASSERT_TRUE(game.OpenPacket());
  EXPECT_EQ(game.view->GetText(RpText::currRedNum), "15.5元");
  EXPECT_EQ(game.view->GetText(RpText::cashNum), "15.5元");
  // The stored balance is kept per player: the key is the player's id followed by "PlayerMoney".
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PlayerPrefs::GetString("PlayerId") + "PlayerMoney"), 15.5f);
  EXPECT_DOUBLE_EQ(ServerBalance(), 15.5);

  // Below the amount: the not-enough panel.
  game.view->Click(RpButton::withdraw);
  // There is no RunUntil here: the client decides this from the balance it already has, and the
  // panel is up when Click returns.
  EXPECT_TRUE(game.view->IsActive(RpObject::cashTips));
  game.view->Click(RpButton::cashTipsClose);
  game.view->Click(RpButton::haveOpenClose);

  ASSERT_TRUE(game.EarnPacket());
  ASSERT_TRUE(game.OpenPacket());
  EXPECT_DOUBLE_EQ(ServerBalance(), 31.0);
  game.view->Click(RpButton::withdraw);
  ASSERT_TRUE(game.view->IsActive(RpObject::fillInfo));
  game.view->SetInput(RpInput::nameInput, "欧阳修文");
  game.view->SetInput(RpInput::acountInput, "secret.account@example.com");
  game.view->SetInput(RpInput::phoneInput, "13987654321");
  game.view->Click(RpButton::submit);
  ASSERT_TRUE(game.RunUntil([&] { return game.view->IsActive(RpObject::SubInfo); }));
  EXPECT_EQ(game.view->GetText(RpText::cashNum), "1元");
  EXPECT_DOUBLE_EQ(ServerBalance(), 1.0);
  ASSERT_TRUE(game.RunUntil([&] { return game.view->IsActive(RpObject::cashRecordBtn); }));
  game.view->Click(RpButton::cashRecordBtn);
  EXPECT_EQ(game.view->GetText(RpText::recordCashNum), "金额:30元");
  // rfind with position 0 tests for a prefix. The order number after it differs from run to run.
  EXPECT_EQ(game.view->GetText(RpText::recordID).rfind("订单号:", 0), 0u);
  const json stats = json::parse(HttpClient::Perform(server.Get("/admin/stats")).body);
  EXPECT_EQ(stats["players"], 1);
  EXPECT_EQ(stats["packets"], 2);
  EXPECT_EQ(stats["withdrawals"], 1);

  const std::string deviceId = ringfall::net::NetworkManager::DeviceId();
  // An empty id would be "found" at position 0 of every line, and the search below would fail for
  // the wrong reason.
  ASSERT_FALSE(deviceId.empty());
  // Proves that the withdrawal request was logged at all, so the absence of secrets is not just an
  // empty log.
  EXPECT_TRUE(log.Contains("向服务器发送cash/trigger/v2"));
  for (const auto& line : log.Lines()) {
    for (const std::string& secret :
         {std::string("欧阳修文"), std::string("secret.account"), std::string("13987654321"), deviceId}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
}

TEST_F(RedPacketClient, EveryFaultKindLeavesTheClientUsable) {
  SetRules(R"({"packetMinCents":100,"packetMaxCents":100})");
  Game game(prefsFile, server.baseUrl);
  ASSERT_TRUE(game.LoggedIn());
  for (const char* fault :
       {R"({"delayMs": 6500})", R"({"status": 500})", R"({"invalidJson": true})", R"({"reset": true})"}) {
    SCOPED_TRACE(fault);
    ASSERT_TRUE(game.EarnPacket());
    const float shown = game.manager->playerMoney;
    // Without "times" the fault stays until it is cleared below, so it cannot run out before the
    // open is tried.
    ASSERT_TRUE(server.SetFaults(std::string(R"({"redpacket/cash/v2": )") + fault + "}"));
    // A new capture for each fault, so a line from an earlier round cannot end the wait below.
    engine::LogCapture log;
    const int tips = game.view->tips;
    game.view->Click(RpButton::open);
    // The failed open changes nothing on screen or in storage.
    ASSERT_TRUE(game.RunUntil([&] { return game.view->tips > tips || log.Contains("cash/v2 reply dropped"); }));
    EXPECT_EQ(game.manager->playerMoney, shown);
    EXPECT_FALSE(game.view->IsActive(RpObject::haveOpen));
    ASSERT_TRUE(server.SetFaults("{}"));
    // The next try succeeds, and client and server agree again.
    game.view->Click(RpButton::open);
    ASSERT_TRUE(game.RunUntil([&] { return game.view->IsActive(RpObject::haveOpen); }));
    // Compared with the server instead of a fixed sum: this holds whether or not the server had
    // credited the packet before its answer was lost.
    EXPECT_FLOAT_EQ(game.manager->playerMoney, static_cast<float>(ServerBalance()));
    // The panel must be closed, or the next round's check that haveOpen is not showing would fail
    // at once.
    game.view->Click(RpButton::haveOpenClose);
  }
}

TEST_F(RedPacketClient, AFailedWithdrawalFreesTheForm) {
  SetRules(R"({"startBalanceCents":4000})");
  Game game(prefsFile, server.baseUrl);
  ASSERT_TRUE(game.LoggedIn());
  // The starting balance has to arrive first; with less than the withdrawal amount the click below
  // would bring up the not-enough panel instead of the form.
  ASSERT_TRUE(game.RunUntil([&] { return game.manager->playerMoney == 40.0f; }));
  game.view->Click(RpButton::withdraw);
  game.view->SetInput(RpInput::nameInput, "张三");
  game.view->SetInput(RpInput::acountInput, "a@b.cn");
  game.view->SetInput(RpInput::phoneInput, "13800000000");
  // The connection is reset before the server acts.
  ASSERT_TRUE(server.SetFaults(R"({"redpacket/cash/trigger/v2": {"reset": true, "times": 1}})"));
  game.view->Click(RpButton::submit);
  // isHaveSub is set as soon as submit is clicked and marks a withdrawal under way; it must be
  // cleared when the request fails, or the form would stay locked.
  EXPECT_TRUE(game.manager->isHaveSub);
  ASSERT_TRUE(game.RunUntil([&] { return !game.manager->isHaveSub; }));
  EXPECT_EQ(game.view->lastTip, "网络连接失败!");
  EXPECT_DOUBLE_EQ(ServerBalance(), 40.0);
  // The fields are not filled in again: the form keeps its input after a failure.
  game.view->Click(RpButton::submit);
  ASSERT_TRUE(game.RunUntil([&] { return game.view->IsActive(RpObject::SubInfo); }));
  EXPECT_DOUBLE_EQ(ServerBalance(), 10.0);

  // A server error after the server acted: the form frees, and the next
  // try learns the server's balance instead of withdrawing twice.
  game.view->Click(RpButton::subInfoClose);
  ASSERT_TRUE(server.SetFaults(R"({"redpacket/cash/trigger/v2": {"status": 500, "times": 1}})"));
  game.view->Click(RpButton::submit);
  ASSERT_TRUE(game.RunUntil([&] { return !game.manager->isHaveSub; }));
  game.view->Click(RpButton::submit);
  // The 10.00 left cannot cover another 30, so the server refuses and the balance stays as it is.
  ASSERT_TRUE(game.RunUntil([&] { return game.view->lastTip == "余额不足"; }));
  EXPECT_EQ(game.manager->playerMoney, 10.0f);
}

// The "Idempotency-Key" of every cash request the game sends, by path,
// watched on their way to the server.
class KeysOnTheWire {
 public:
  // The hook is process-wide and captures this, so the object must outlive every request. Tests
  // declare it before the Game, which is then destroyed first.
  KeysOnTheWire() {
    ringfall::net::HttpPlatform::SetPerform([this](const ringfall::net::PlatformRequest& request) {
      std::string key;
      for (const auto& [name, value] : request.headers) {
        if (name == "Idempotency-Key") key = value;
      }
      {
        // Requests run on pool workers while the test thread reads the list. The lock covers only
        // the append and is released before the request is performed, so one slow request does not
        // hold up another.
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before sending, so a request whose answer is lost is listed too. A request
        // without the header is listed with an empty key.
        sent_.emplace_back(request.url, key);
      }
      return ringfall::net::HttpPlatform::DefaultPerform(request);
    });
  }
  ~KeysOnTheWire() { ringfall::net::HttpPlatform::SetPerform({}); }
  std::vector<std::string> For(const std::string& pathEnd) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [url, key] : sent_) {
      // Matches the end of the address. The length is compared first because the unsigned
      // subtraction would wrap round for an address shorter than pathEnd.
      if (url.size() >= pathEnd.size() && url.compare(url.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
        keys.push_back(key);
      }
    }
    return keys;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> sent_;
};

// The answer is lost after the server paid (an error status in its place):
// the retry carries the same key and gets the first answer, so nothing is
// paid twice; the next open and the next withdrawal have keys of their own.
TEST_F(RedPacketClient, ARetryAfterALostAnswerPaysOnce) {
  // The sums to follow: 35.00 to start, 37.50 after the first packet, 40.00 after the second,
  // 10.00 after the withdrawal.
  SetRules(R"({"packetMinCents":250,"packetMaxCents":250,"startBalanceCents":3500})");
  // Must be declared before the Game: it then sees the login as well, and is still in place while
  // the Game is torn down.
  KeysOnTheWire keys;
  Game game(prefsFile, server.baseUrl);
  ASSERT_TRUE(game.LoggedIn());
  ASSERT_TRUE(game.RunUntil([&] { return game.manager->playerMoney == 35.0f; }));

  ASSERT_TRUE(game.EarnPacket());
  ASSERT_TRUE(server.SetFaults(R"({"redpacket/cash/v2": {"status": 500, "times": 1}})"));
  engine::LogCapture log;
  game.view->Click(RpButton::open);
  ASSERT_TRUE(game.RunUntil([&] { return log.Contains("request cash/v2 failed"); }));
  EXPECT_DOUBLE_EQ(ServerBalance(), 37.5);  // paid, though the game never heard
  EXPECT_FALSE(game.view->IsActive(RpObject::haveOpen));
  game.view->Click(RpButton::open);
  ASSERT_TRUE(game.RunUntil([&] { return game.view->IsActive(RpObject::haveOpen); }));
  // The packet was already opened on the server, so this amount can only come from the repeated
  // first answer; a fresh request would find nothing waiting.
  EXPECT_EQ(game.view->GetText(RpText::currRedNum), "2.5元");
  EXPECT_FLOAT_EQ(game.manager->playerMoney, 37.5f);
  EXPECT_DOUBLE_EQ(ServerBalance(), 37.5);
  game.view->Click(RpButton::haveOpenClose);
  ASSERT_TRUE(game.EarnPacket());
  ASSERT_TRUE(game.OpenPacket());
  EXPECT_DOUBLE_EQ(ServerBalance(), 40.0);

  game.view->Click(RpButton::withdraw);
  ASSERT_TRUE(game.view->IsActive(RpObject::fillInfo));
  game.view->SetInput(RpInput::nameInput, "张三");
  game.view->SetInput(RpInput::acountInput, "a@b.cn");
  game.view->SetInput(RpInput::phoneInput, "13800000000");
  ASSERT_TRUE(server.SetFaults(R"({"redpacket/cash/trigger/v2": {"status": 500, "times": 1}})"));
  game.view->Click(RpButton::submit);
  ASSERT_TRUE(game.RunUntil([&] { return !game.manager->isHaveSub; }));
  // The server has paid although the client was told of an error, which is why the second submit
  // must not count as a new withdrawal.
  EXPECT_DOUBLE_EQ(ServerBalance(), 10.0);
  EXPECT_FALSE(game.view->IsActive(RpObject::SubInfo));
  game.view->Click(RpButton::submit);
  ASSERT_TRUE(game.RunUntil([&] { return game.view->IsActive(RpObject::SubInfo); }));
  EXPECT_EQ(game.manager->playerMoney, 10.0f);
  EXPECT_DOUBLE_EQ(ServerBalance(), 10.0);
  const json stats = json::parse(HttpClient::Perform(server.Get("/admin/stats")).body);
  EXPECT_EQ(stats["withdrawals"], 1);
  EXPECT_EQ(stats["packets"], 2);

  const std::vector<std::string> opens = keys.For("/redpacket/cash/v2");
  // The failed open, its retry and the open of the second packet. The first two share a key and
  // the third has a new one.
  ASSERT_EQ(opens.size(), 3u);
  EXPECT_EQ(opens[0].size(), 36u) << opens[0];
  EXPECT_EQ(opens[1], opens[0]);
  EXPECT_NE(opens[2], opens[0]);
  EXPECT_EQ(opens[2].size(), 36u);
  const std::vector<std::string> withdrawals = keys.For("/redpacket/cash/trigger/v2");
  ASSERT_EQ(withdrawals.size(), 2u);
  EXPECT_EQ(withdrawals[1], withdrawals[0]);
  EXPECT_EQ(withdrawals[0].size(), 36u);
  EXPECT_NE(withdrawals[0], opens[0]);
  EXPECT_NE(withdrawals[0], opens[2]);
  // Logins carry no key; the hook lists that as an empty string.
  for (const std::string& key : keys.For("/redpacket/login")) EXPECT_EQ(key, "");
}

TEST_F(RedPacketClient, TheServerListNamesTheServerAndTheAmount) {
  SetRules(R"({"withdrawAmount":45})");
  engine::LogCapture log;
  // An empty address keeps the constructor from calling Init, so the client gets its server from
  // the list alone.
  Game game(prefsFile, "");
  game.manager->InitWithConfigUrl(server.baseUrl + "/orvo/redpacket/{0}.json", nullptr, 50.0f, 5.0f);
  // The list and the login are separate replies, so both are waited for.
  ASSERT_TRUE(game.RunUntil([&] { return game.manager->configLoaded && game.manager->playerId != 0; }));
  EXPECT_EQ(game.manager->url, server.baseUrl + "/redpacket");
  // 45 is the rule set above, not the amount of 30 the other tests withdraw.
  EXPECT_EQ(game.manager->canGetCashLimit, 45);
  EXPECT_TRUE(log.Contains("远端配置读取成功"));
}

// The kill test's child: a fresh process (the test program run again with
// this test alone), so its thread pool and HTTP stack start clean. It plays
// until a packet is opened, reports the balance shown, and waits to be killed.
TEST(RedPacketKilledGame, PlaysUntilOpened) {
  // In an ordinary run of the whole program the variable is not set, and the test skips itself.
  const char* fdText = std::getenv("RP_KILL_CHILD_FD");
  if (!fdText) GTEST_SKIP() << "started by the kill test";
  const int ackFd = std::atoi(fdText);
  engine::Log::SetEchoEnabled(false);
  HttpClient::SetDefaultCaFile(std::getenv("RP_KILL_CHILD_CA"));
  Game game(std::getenv("RP_KILL_CHILD_PREFS"), std::getenv("RP_KILL_CHILD_URL"));
  // _exit leaves at once, without destructors. It also closes the pipe, so the parent's read
  // returns 0 instead of waiting for ever.
  if (!game.LoggedIn() || !game.EarnPacket() || !game.OpenPacket()) _exit(3);
  const float shown = game.manager->playerMoney;
  if (write(ackFd, &shown, sizeof shown) != sizeof shown) _exit(4);
  // pause returns after a handled signal, hence the loop. The Game's destructor is never reached,
  // so the preferences are not closed in good order; that is the state the parent wants to restart
  // from.
  for (;;) pause();
}

TEST_F(RedPacketClient, AGameKilledRightAfterAnOpenShowsTheServersBalanceOnRestart) {
  SetRules(R"({"packetMinCents":123,"packetMaxCents":123})");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Only the calling thread exists in the child after a fork, while locks held by other threads
  // stay locked. The child therefore goes straight on to exec and touches neither the engine nor
  // the server.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    // The pipe's descriptor stays open across execv, because pipe() does not mark it
    // close-on-exec, so passing its number is enough.
    setenv("RP_KILL_CHILD_FD", std::to_string(fds[1]).c_str(), 1);
    setenv("RP_KILL_CHILD_CA", server.caFile.c_str(), 1);
    setenv("RP_KILL_CHILD_PREFS", prefsFile.c_str(), 1);
    setenv("RP_KILL_CHILD_URL", server.baseUrl.c_str(), 1);
    const char* args[] = {"test_server_mt", "--gtest_filter=RedPacketKilledGame.PlaysUntilOpened", nullptr};
    // /proc/self/exe is Linux's name for the running program, so the child is this same binary
    // whatever it is called. The line after it is reached only if execv fails.
    execv("/proc/self/exe", const_cast<char* const*>(args));
    _exit(5);
  }
  // The parent has to close its own write end, or read would never see the end of the pipe if the
  // child died without reporting.
  close(fds[1]);
  float shownByChild = -1.0f;
  ssize_t n = -1;
  do {
    n = read(fds[0], &shownByChild, sizeof shownByChild);
  } while (n < 0 && errno == EINTR);
  // The child is killed and reaped before anything is asserted, so a failed read leaves no process
  // behind.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  ASSERT_EQ(n, static_cast<ssize_t>(sizeof shownByChild)) << "the child did not open a packet";
  EXPECT_FLOAT_EQ(shownByChild, 1.23f);

  Game restarted(prefsFile, server.baseUrl);
  // The child was killed without a chance to close its preferences, so this balance must have been
  // stored by the time it was shown.
  EXPECT_FLOAT_EQ(restarted.manager->playerMoney, 1.23f);  // from storage, before any reply
  ASSERT_TRUE(restarted.LoggedIn());
  EXPECT_FLOAT_EQ(restarted.manager->playerMoney, static_cast<float>(ServerBalance()));
  EXPECT_EQ(Players().size(), 1u);  // the same device id, the same player
}

}  // namespace
