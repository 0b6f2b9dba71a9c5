// The configuration owner's hooks start the client and set its text.

#include "config/config_consumers.h"
#include "red_packet_fixture.h"
#include "redpacket/red_packet_start.h"

namespace rptest {
namespace {

// The tips hook runs before the start hook, and the client must already exist then to hold the
// text. The start hook runs twice with different address lists, and the single login request shows
// that the second call reaches the same client without logging in again.
TEST_F(RedPacketTest, TheConfigurationHooksStartTheClientOnce) {
  orvo::InstallRedPacketHooks(&listener);
  Config::ConfigConsumers& hooks = Config::ConfigConsumers::Get();
  ASSERT_TRUE(hooks.startRedPacket && hooks.setRedPacketTips);
  hooks.setRedPacketTips("下落时有几率获得红包");
  orvo::RedPacketManager* client = orvo::RedPacketManager::Instance();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->view()->GetText(orvo::RpText::getRedPacketTip1), "下落时有几率获得红包");

  hooks.startRedPacket({"https://a/redpacket", "https://b/redpacket"}, 50.0f, 5.0f);
  hooks.startRedPacket({"https://a/redpacket"}, 50.0f, 5.0f);  // the remote copy arriving later
  EXPECT_EQ(orvo::RedPacketManager::Instance(), client);
  EXPECT_TRUE(client->isInit);
  EXPECT_TRUE(client->isOpenLog);
  EXPECT_TRUE(client->view()->IsActive(orvo::RpObject::RedEnvelope));
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"login"}));
  // Either address of the first list passes, so the test does not depend on which one is picked.
  EXPECT_TRUE(client->url == "https://a/redpacket" || client->url == "https://b/redpacket");
  // The hooks sit in the shared ConfigConsumers object, which outlives this test, so they are
  // emptied here.
  hooks.startRedPacket = nullptr;
  hooks.setRedPacketTips = nullptr;
}

}  // namespace
}  // namespace rptest
