// The configuration owner's hooks start the client and set its text.

#include "scenes/cash_rewards_wiring.h"
#include "config/config_consumers.h"
#include "engine/core/log_capture.h"
#include "red_packet_fixture.h"
#include "scenes/ads_wiring.h"

namespace rptest {
namespace {

// The text hook runs before the start hook, and the client must exist by then: Instance() is
// already non-null and its view holds the text, though startRedPacket has not been called.
TEST_F(RedPacketTest, TheConfigurationHooksStartTheClientOnce) {
  ringfall::scenes::InstallRedPacketHooks(&listener);
  Config::ConfigConsumers& hooks = Config::ConfigConsumers::Get();
  ASSERT_TRUE(hooks.startRedPacket && hooks.setRedPacketTips);
  hooks.setRedPacketTips("下落时有几率获得红包");
  ringfall::cash_rewards::RedPacketManager* client = ringfall::cash_rewards::RedPacketManager::Instance();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->view()->GetText(ringfall::cash_rewards::RpText::getRedPacketTip1), "下落时有几率获得红包");

  hooks.startRedPacket({"https://a/redpacket", "https://b/redpacket"}, 50.0f, 5.0f);
  hooks.startRedPacket({"https://a/redpacket"}, 50.0f, 5.0f);  // the remote copy arriving later
  // The second start leaves the same client in place, and the single "login" below shows that it
  // does not log in again.
  EXPECT_EQ(ringfall::cash_rewards::RedPacketManager::Instance(), client);
  EXPECT_TRUE(client->isInit);
  EXPECT_TRUE(client->isOpenLog);
  EXPECT_TRUE(client->view()->IsActive(ringfall::cash_rewards::RpObject::RedEnvelope));
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"login"}));
  // Either address of the first list may be the one chosen, so the test accepts both.
  EXPECT_TRUE(client->url == "https://a/redpacket" || client->url == "https://b/redpacket");
  // The hooks sit in a singleton that outlives this test, and they were installed with a pointer
  // to the fixture's listener, so they are dropped before that listener is destroyed.
  hooks.startRedPacket = nullptr;
  hooks.setRedPacketTips = nullptr;
}

}  // namespace
}  // namespace rptest

namespace rptest {
namespace {

// Called with no argument, the installer falls back to the shared CashRewardAdListener(), and the
// check compares addresses to prove it is that very object.
TEST_F(RedPacketTest, WithoutAListenerTheGamesAdPromptsOpenPackets) {
  ringfall::scenes::InstallRedPacketHooks();
  Config::ConfigConsumers::Get().startRedPacket({"https://a/redpacket"}, 50.0f, 5.0f);
  ASSERT_NE(ringfall::cash_rewards::RedPacketManager::Instance(), nullptr);
  EXPECT_EQ(ringfall::cash_rewards::RedPacketManager::Instance()->redPacketListener,
            &ringfall::scenes::CashRewardAdListener());
  Config::ConfigConsumers::Get().startRedPacket = nullptr;
  Config::ConfigConsumers::Get().setRedPacketTips = nullptr;
}

TEST_F(RedPacketTest, TheBallsLongFallHookReachesTheLiveClient) {
  ringfall::scenes::RedPacketCashCheck hook;
  hook.CheckRedPacket();  // no client: nothing
  StartAndLogin();
  // Forgets the login, so the list compared below holds just what the hook sent.
  transport->sent.clear();
  hook.CheckRedPacket();
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"look/ad/v2"}));
}

// An empty remote address forces the fallback: the local list is logged as JSON, supplies the
// withdrawal limit of 50, and gives the login its address, the base plus "/login".
TEST_F(RedPacketTest, WithoutAServerListTheLocalOneIsUsedAndTheListTriedAgain) {
  MakeManager();
  manager->isOpenLog = true;
  ringfall::cash_rewards::RemoteConfig local;
  local.remoteUrl = {"https://local/redpacket"};
  local.getCashLimit = 50;
  manager->SetLocalRedPacketConfig(local);
  manager->SetRemoteDefaultUrl("");
  // The capture has to exist before InitWithServerList, which already logs the load and the
  // fallback while it runs.
  engine::LogCapture log;
  manager->InitWithServerList(&listener, /*testMode=*/true, 50.0f, 5.0f);
  EXPECT_TRUE(log.Contains("开始Load远端配置"));
  EXPECT_TRUE(
      log.Contains(R"(远端配置读取失败，默认本地配置{"remoteUrl":["https://local/redpacket"],"getCashLimit":50})"));
  EXPECT_EQ(manager->canGetCashLimit, 50);
  ASSERT_EQ(transport->Types(), (std::vector<std::string>{"login"}));
  EXPECT_EQ(transport->sent[0].url, "https://local/redpacket/login");
  // The manual clock and the frame steps are both moved by at least five seconds, so the retry is
  // due whichever of them it counts.
  clock.Advance(5.0);
  Frames(400);  // 5 s of frames: one more try, no second fallback
  EXPECT_EQ(log.Count(engine::LogType::Info, "继续尝试加载远端配置"), 1);
  EXPECT_EQ(transport->Count("login"), 1);
  EXPECT_FALSE(manager->configLoaded);
}

}  // namespace
}  // namespace rptest
