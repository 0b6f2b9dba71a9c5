// The client's conversation: login first, packet checks on long falls, the
// open flow and the balance on screen and in storage.

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

using engine::PlayerPrefs;
using ringfall::cash_rewards::RpButton;
using ringfall::cash_rewards::RpObject;
using ringfall::cash_rewards::RpText;

// The two Init calls follow each other with no frame and no login reply between them, so the
// second must be turned away by what the first one set, not by an answer from the server. One
// request sent and one transport init show that it was.
TEST_F(RedPacketTest, StartsHiddenAndLogsInOnce) {
  MakeManager();
  EXPECT_FALSE(view->IsActive(RpObject::RedEnvelope));
  EXPECT_FALSE(view->IsActive(RpObject::getCash));
  EXPECT_EQ(view->GetText(RpText::cashNum), "0元");
  EXPECT_EQ(view->GetText(RpText::waitOpenDesc),
            "<size=100>恭喜!</size>\n\n<size=50><color=#FBB554>您获得了一个现金红包</color></size>");

  manager->Init({"https://rp.test/redpacket"}, &listener, 50.0f, 5.0f);
  manager->Init({"https://rp.test/redpacket"}, &listener, 50.0f, 5.0f);  // the remote copy arriving: ignored
  ASSERT_EQ(transport->sent.size(), 1u);
  const SentRequest& login = transport->sent[0];
  EXPECT_EQ(login.url, "https://rp.test/redpacket/login");
  EXPECT_EQ(login.type, "login");
  EXPECT_EQ(login.timeoutMs, 5000);
  // ordered_json keeps the keys in the order they were sent, where plain nlohmann::json would sort
  // them by name and put appversion first. The list below therefore checks the order in the
  // payload as well as the names.
  const auto body = nlohmann::ordered_json::parse(login.payload);
  std::vector<std::string> keys;
  for (const auto& item : body.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"device", "deviceidfa", "appversion", "deviceudid", "gamePackage"}));
  EXPECT_EQ(body["device"], "android");
  EXPECT_EQ(body["deviceudid"], "udid-test-1");
  EXPECT_EQ(transport->inits, 1);
  EXPECT_TRUE(view->IsActive(RpObject::getCash));
}

// Two ways to have nothing to talk to: an empty address list, and no transport. Each leaves isInit
// false and logs one error, which makes the 2 counted below.
TEST_F(RedPacketTest, WithoutAddressOrTransportTheClientStaysOff) {
  MakeManager();
  engine::LogCapture log;
  manager->Init({}, &listener, 50.0f, 5.0f);
  EXPECT_FALSE(manager->isInit);
  // Both sources have to be emptied: the transport set directly is cleared here, and the factory
  // is made to return null, so Init has nowhere to get one from.
  ringfall::cash_rewards::SetRedPacketTransport(nullptr);
  ringfall::cash_rewards::SetRedPacketTransportFactory(
      [] { return std::shared_ptr<ringfall::cash_rewards::RedPacketTransport>(); });
  manager->Init({"https://a"}, &listener, 50.0f, 5.0f);
  // The factory is set through a free function and would outlive this test, so it is put back
  // here.
  ringfall::cash_rewards::SetRedPacketTransportFactory(nullptr);
  EXPECT_FALSE(manager->isInit);
  EXPECT_EQ(log.Count(engine::LogType::Error, "RedPacketManager"), 2);
  manager->CheckRedPacket();  // not started: nothing
  EXPECT_TRUE(transport->sent.empty());
}

// The client starts whenever the configuration comes: with one address it
// draws nothing from the game's random sequence; with several it picks one.
TEST_F(RedPacketTest, OnlySeveralAddressesTakeARandomDraw) {
  // The number drawn right after seeding is noted, then the same seed is set again. If Init took a
  // draw, the Range call at the end would return the second number of the sequence instead of the
  // first.
  engine::Random::Seed(7);
  const int first = engine::Random::Range(0, 1000);
  engine::Random::Seed(7);
  MakeManager();
  manager->Init({"https://one/redpacket"}, &listener, 50.0f, 5.0f);
  EXPECT_EQ(manager->url, "https://one/redpacket");
  EXPECT_EQ(engine::Random::Range(0, 1000), first);

  // A manager that has started ignores further Init calls, so the case with several addresses
  // needs a new fixture. The framework's own TearDown later closes this second SetUp.
  TearDown();
  SetUp();
  MakeManager();
  const std::vector<std::string> urls{"https://a/rp", "https://b/rp", "https://c/rp"};
  manager->Init(urls, &listener, 50.0f, 5.0f);
  // Which address comes out depends on the draw, so the test asks only that it is one of the
  // three.
  EXPECT_NE(std::find(urls.begin(), urls.end(), manager->url), urls.end());
}

// The balance is stored under a key that begins with the player id, "42PlayerMoney", so it cannot
// be written before the login reply gives the id. The old key without an id is removed, and its
// 1.5 gives way to the server's 12.5.
TEST_F(RedPacketTest, LoginStoresThePlayerThenTheBalanceAndAsksForTheRecord) {
  PlayerPrefs::SetFloat("PlayerMoney", 1.5f);  // left by an older version
  StartAndLogin(12.5f);
  EXPECT_EQ(manager->playerId, 42);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerId"), "42");
  EXPECT_EQ(PlayerPrefs::GetFloat("42PlayerMoney"), 12.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
  EXPECT_EQ(view->GetText(RpText::cashNum), "12.5元");
  EXPECT_EQ(manager->GetPlayerMoney(), 12.5f);
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"login", "cash/record/v2"}));
  EXPECT_EQ(listener.initSuccesses, 1);
  // This is the short interval, used while no packet waits; a reply that brings a packet changes
  // it to 50 s.
  EXPECT_EQ(manager->currRedPacketInterval, 5.0f);
  EXPECT_TRUE(view->IsActive(RpObject::getCash));
  EXPECT_FALSE(view->IsActive(RpObject::cashRecordBtn));
}

TEST_F(RedPacketTest, TheServersBalanceIsTheTruthEvenAtZero) {
  StartAndLogin(8.0f);
  Reply("cash/v2", R"({"redMoney":0,"sumCash":0,"hasRedPacket":false})");
  Frames(1);
  EXPECT_EQ(view->GetText(RpText::cashNum), "0元");
  // The default of -1 tells a stored zero from a key that was never written; with the usual
  // default of 0 both would pass.
  EXPECT_EQ(PlayerPrefs::GetFloat("42PlayerMoney", -1.0f), 0.0f);
  // No balance in a reply says nothing; a negative one is refused.
  Reply("login", R"({"id":42})");
  Reply("cash/v2", R"({"redMoney":1,"sumCash":-3})");
  // Two replies are queued and each frame handles one, so it takes two frames to be sure the
  // negative balance was looked at.
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetFloat("42PlayerMoney", -1.0f), 0.0f);
  EXPECT_EQ(manager->playerMoney, 0.0f);
}

// A check made while the login is still under way sends its own look/ad/v2 at once and leaves the
// login alone.
TEST_F(RedPacketTest, AChecksBeforeTheLoginReplyStartsNoSecondLogin) {
  MakeManager();
  manager->Init({"https://rp.test/redpacket"}, &listener, 50.0f, 5.0f);
  manager->CheckRedPacket();  // the interval is 0 before the first login reply
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"login", "look/ad/v2"}));
  EXPECT_EQ(transport->sent.back().payload, R"({"currentPassedID":-1})");
}

TEST_F(RedPacketTest, ALoginWithoutAPlayerIdBacksOffForAMinute) {
  // A server that answers every login with no usable id (or fails it): a
  // handful of logins a minute, nothing asked that needs the id.
  const struct {
    const char* name;
    const char* body;  // nullptr: the request fails on the network
  } cases[] = {{"Empty", "{}"},           {"Zero", R"({"id":0})"}, {"Negative", R"({"id":-4})"},
               {"Text", R"({"id":"7"})"}, {"NotJson", "oops"},     {"Network", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // While one manager lives, a second is destroyed as a duplicate, so the previous case's
    // manager has to go first. On the first pass there is none yet.
    if (manager) engine::Object::DestroyImmediate(manager->gameObject());
    transport->sent.clear();
    MakeManager();
    manager->Init({"https://rp.test/redpacket"}, &listener, 50.0f, 5.0f);
    int answered = 0;
    // 60 * 64 frames of 1/64 s make one minute. The step is a power of two, so adding it up brings
    // no rounding error into the clock.
    for (int frame = 0; frame < 60 * 64; ++frame) {
      for (; answered < transport->Count("login"); ++answered) {
        if (c.body) {
          Reply("login", c.body);
        } else {
          transport->failures.push_back({"login", true, "connection refused"});
        }
      }
      manager->CheckRedPacket();  // the ball's checks go on meanwhile
      clock.Advance(1.0 / 64.0);
      Frames(1);
    }
    // Trying again every 5 s would send about 12 logins in the minute, which the upper bound of 8
    // rules out; the lower bound of 3 rules out giving up after the first bad answer.
    EXPECT_GE(transport->Count("login"), 3);  // it does try again
    EXPECT_LE(transport->Count("login"), 8);
    EXPECT_EQ(transport->Count("cash/record/v2"), 0);
    EXPECT_EQ(manager->playerId, 0);
    EXPECT_EQ(listener.initSuccesses, 0);
  }
  // A good answer to the next try ends it: the record is asked for once.
  clock.Advance(400.0);
  // The manager of the last case is still alive here, and 400 s is meant to outlast any wait it
  // has built up. The retry comes out of the frame itself, with no CheckRedPacket call.
  const int before = transport->Count("login");
  Frames(1);
  EXPECT_EQ(transport->Count("login"), before + 1);
  Reply("login", R"({"id":42})");
  Frames(1);
  EXPECT_EQ(manager->playerId, 42);
  EXPECT_EQ(transport->Count("cash/record/v2"), 1);
  EXPECT_EQ(listener.initSuccesses, 1);
}

TEST_F(RedPacketTest, ChecksAreSpacedByTheIntervals) {
  StartAndLogin();
  transport->sent.clear();
  manager->CheckRedPacket();
  clock.Advance(4.9);
  manager->CheckRedPacket();  // within 5 s of a refusal
  EXPECT_EQ(transport->Count("look/ad/v2"), 1);
  Reply("look/ad/v2", R"({"hasRedPacket":false})");
  Frames(1);
  // The interval runs from the sending of the last check, not from its answer: the refusal was
  // handled only 0.1 s ago, but 4.9 + 0.1 = 5 s have passed since the check, and reaching the
  // interval exactly is enough.
  clock.Advance(0.1);
  manager->CheckRedPacket();
  EXPECT_EQ(transport->Count("look/ad/v2"), 2);

  Reply("look/ad/v2", R"({"hasRedPacket":true})");
  Frames(1);
  EXPECT_EQ(manager->currRedPacketInterval, 50.0f);
  EXPECT_TRUE(view->IsActive(RpObject::waitOpen));
  EXPECT_TRUE(view->IsActive(RpObject::getAD));
  EXPECT_TRUE(view->shaking);

  // While a packet waits: a reminder at most every 25 s, and no asking.
  view->HoldReminders(true);
  // The reminder's wait is half of the 50 s interval and has to be exceeded, unlike the check's
  // own: 25.0 s gives nothing, 25.5 s gives the first reminder.
  clock.Advance(25.0);
  manager->CheckRedPacket();
  EXPECT_EQ(view->reminders, 0);  // exactly half: not yet
  clock.Advance(0.5);
  manager->CheckRedPacket();
  EXPECT_EQ(view->reminders, 1);
  EXPECT_TRUE(manager->isHaveOneAnimHavePlay);
  // Another 30 s is past the 25 s limit, so only the running flag, isHaveOneAnimHavePlay, holds
  // back a second reminder here.
  clock.Advance(30.0);
  manager->CheckRedPacket();
  EXPECT_EQ(view->reminders, 1);  // not restarted while running
  // HoldReminders keeps the reminder running until this call. Its end is what hides haveOne,
  // clears the flag and leaves the icon shaking.
  view->FinishReminder();
  EXPECT_FALSE(view->IsActive(RpObject::haveOne));
  EXPECT_FALSE(manager->isHaveOneAnimHavePlay);
  EXPECT_TRUE(view->shaking);
  // 25 + 0.5 + 30 = 55.5 s have gone by, more than the 50 s interval, yet the count is still 2: a
  // waiting packet stops the asking altogether.
  EXPECT_EQ(transport->Count("look/ad/v2"), 2);
}

TEST_F(RedPacketTest, OpeningAPacketShowsTheAmountAndTheNewBalance) {
  StartAndLogin(2.0f, /*hasRedPacket=*/true);
  EXPECT_TRUE(view->IsActive(RpObject::getAD));
  EXPECT_TRUE(view->Click(RpButton::getAD));
  EXPECT_TRUE(view->IsActive(RpObject::waitOpen));
  EXPECT_TRUE(view->IsActive(RpObject::mask));
  EXPECT_TRUE(view->Click(RpButton::open));
  EXPECT_EQ(listener.opens, 1);
  // The open button reports to the listener, and the test then makes the OpenRedPacket call itself
  // before it looks for the request.
  manager->OpenRedPacket();
  EXPECT_EQ(transport->sent.back().type, "cash/v2");
  EXPECT_EQ(transport->sent.back().payload, "{}");

  Reply("cash/v2", R"({"redMoney":0.35,"sumCash":2.35,"hasRedPacket":false,"isIndulge":false})");
  Frames(1);
  EXPECT_FALSE(view->IsActive(RpObject::waitOpen));
  EXPECT_TRUE(view->IsActive(RpObject::haveOpen));
  EXPECT_TRUE(view->IsActive(RpObject::currRedNum));
  EXPECT_EQ(view->GetText(RpText::currRedNum), "0.35元");
  EXPECT_EQ(view->GetText(RpText::allRedNum), "余额：2.35元");
  EXPECT_EQ(view->TextPosition(RpText::allRedNum).y, 280.0f);
  EXPECT_EQ(view->GetText(RpText::cashNum), "2.35元");
  // 2.35 has no exact binary form, so the stored value is compared with a tolerance. The texts
  // above must still show two clean decimals.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("42PlayerMoney"), 2.35f);
  EXPECT_FALSE(view->shaking);
  EXPECT_TRUE(view->IsActive(RpObject::getCash));
  EXPECT_FALSE(view->IsActive(RpObject::getAD));

  EXPECT_TRUE(view->Click(RpButton::haveOpenClose));
  EXPECT_FALSE(view->IsActive(RpObject::haveOpen));
  EXPECT_FALSE(view->IsActive(RpObject::mask));

  // The same panel serves as the plain balance view: without a packet's amount, currRedNum is
  // hidden and the balance line moves from 280 down to 200.
  EXPECT_TRUE(view->Click(RpButton::getCash));
  EXPECT_TRUE(view->IsActive(RpObject::haveOpen));
  EXPECT_FALSE(view->IsActive(RpObject::currRedNum));
  EXPECT_EQ(view->TextPosition(RpText::allRedNum).y, 200.0f);
}

// Both replies are waiting before the first frame. Handled together, they would skip the state
// with the packet on offer; handled in reverse, the client would end with a packet still waiting.
TEST_F(RedPacketTest, OneReplyPerFrameInArrivalOrder) {
  StartAndLogin();
  Reply("look/ad/v2", R"({"hasRedPacket":true})");
  Reply("cash/v2", R"({"redMoney":1,"sumCash":1})");
  Frames(1);
  EXPECT_TRUE(manager->isHaveRedCash);
  EXPECT_TRUE(view->IsActive(RpObject::waitOpen));
  Frames(1);
  EXPECT_FALSE(manager->isHaveRedCash);
  EXPECT_TRUE(view->IsActive(RpObject::haveOpen));
}

TEST_F(RedPacketTest, BadRepliesAreDroppedAndTheClientGoesOn) {
  StartAndLogin(3.0f);
  engine::LogCapture log;
  for (const char* body : {"", "{", "[]", R"({"sumCash":"lots"})", "<html>500</html>"}) Reply("cash/v2", body);
  Reply("game/pass/v2", "{}");
  Reply("something/else", "{}");
  // Five bad cash/v2 bodies and two replies of other types make seven, one for each frame. Only
  // the five are logged as dropped.
  Frames(7);
  EXPECT_EQ(manager->playerMoney, 3.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("42PlayerMoney"), 3.0f);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "reply dropped"), 5);
  Reply("cash/v2", R"({"redMoney":1,"sumCash":4})");
  Frames(1);
  EXPECT_EQ(manager->playerMoney, 4.0f);
}

TEST_F(RedPacketTest, FailedChecksBackOffOnTheRetryClock) {
  StartAndLogin();
  // The check interval is 5 s; each failed check doubles the wait after it.
  int answered = 0;
  for (int second = 0; second < 120; ++second) {
    // Counting the answers makes each check fail exactly once. A check sent in one pass gets its
    // failure at the start of the next.
    for (; answered < transport->Count("look/ad/v2"); ++answered) {
      transport->failures.push_back({"look/ad/v2", true, "HTTP 503"});
    }
    manager->CheckRedPacket();
    clock.Advance(1.0);
    Frames(1);
  }
  // Every 5 s would be 24; backing off from 5 s: 5 or 6.
  EXPECT_GE(transport->Count("look/ad/v2"), 4);
  // Waits of about 5, 10, 20 and 40 s put the checks near 0, 5, 15, 35 and 75 s, and the next one
  // falls after the two minutes.
  EXPECT_LE(transport->Count("look/ad/v2"), 6);
  // An answer clears the back-off: the next check comes on the interval.
  clock.Advance(400.0);
  // After 400 s this check goes out whatever the wait had grown to, and the count taken next
  // includes it. If its answer did not reset the wait, 5 s would be too short for another.
  manager->CheckRedPacket();
  const int before = transport->Count("look/ad/v2");
  Reply("look/ad/v2", R"({"hasRedPacket":false})");
  Frames(1);
  clock.Advance(5.0);
  manager->CheckRedPacket();
  EXPECT_EQ(transport->Count("look/ad/v2"), before + 1);
}

// One failure carries the network flag and the other does not; a single tip comes of the two.
TEST_F(RedPacketTest, ANetworkFailureShowsTheTip) {
  StartAndLogin();
  transport->failures.push_back({"look/ad/v2", true, ""});
  transport->failures.push_back({"cash/v2", false, ""});
  Frames(1);
  EXPECT_EQ(view->tips, 1);
  EXPECT_EQ(view->lastTip, "网络连接失败!");
}

TEST_F(RedPacketTest, ASecondInstanceIsDestroyedAndTheFirstSurvivesSceneLoads) {
  engine::SceneManager::RegisterScene("game", [] {});
  engine::SceneManager::LoadSceneNow("game");
  StartAndLogin(5.0f);
  ringfall::cash_rewards::RedPacketManager* first = manager;
  engine::GameObject* other = engine::GameObject::Create("RedEnvelope2");
  other->AddComponent<ringfall::cash_rewards::RedPacketManager>();
  // The frame gives the duplicate time to be removed before the instances are counted.
  Frames(1);
  EXPECT_EQ(ringfall::cash_rewards::RedPacketManager::Instance(), first);
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<ringfall::cash_rewards::RedPacketManager>().size() == 1u);

  engine::SceneManager::LoadScene("game");
  Frames(1);
  // Fatal on purpose: if the scene load had destroyed the first manager, the lines below would use
  // a dangling pointer. The reply that follows shows it still handles messages, beyond merely
  // existing.
  ASSERT_EQ(ringfall::cash_rewards::RedPacketManager::Instance(), first);
  Reply("cash/v2", R"({"redMoney":1,"sumCash":6})");
  Frames(1);
  EXPECT_EQ(first->playerMoney, 6.0f);
}

TEST_F(RedPacketTest, TipTextsNeedTheirWidgets) {
  MakeManager();
  manager->SetGetRedPacketTips("再下落一次");
  EXPECT_EQ(view->GetText(RpText::getRedPacketTip1), "再下落一次");
  EXPECT_EQ(view->GetText(RpText::getRedPacketTip2), "再下落一次");
  // With one of the two texts unwired, the call must log an error and return without crashing.
  view->SetTextWired(RpText::getRedPacketTip2, false);
  engine::LogCapture log;
  manager->SetGetRedPacketTips("x");
  EXPECT_EQ(log.Count(engine::LogType::Error, "tip texts"), 1);
}

}  // namespace
}  // namespace rptest
