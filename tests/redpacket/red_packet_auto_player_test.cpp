// The panel autoplayer: opens what is offered, withdraws when it can.

#include "engine/scene/game_object.h"
#include "red_packet_fixture.h"
#include "redpacket/red_packet_ad_listener.h"
#include "redpacket/red_packet_auto_player.h"

namespace rptest {
namespace {

TEST_F(RedPacketTest, TheAutoPlayerOpensPacketsAndWithdraws) {
  orvo::RedPacketAdListener freeOpen;  // balances below 0.5 open without an ad
  MakeManager();
  auto* player = manager->gameObject()->AddComponent<orvo::RedPacketAutoPlayer>();
  manager->Init({"https://rp.test/redpacket"}, &freeOpen, 50.0f, 5.0f);
  Reply("login", R"({"id":42,"hasRedPacket":true,"sumCash":0})");
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(0.25);
      Frames(1);
    }
  };
  step(4);
  ASSERT_EQ(transport->Count("cash/v2"), 1);
  step(8);
  EXPECT_EQ(transport->Count("cash/v2"), 1);  // one open until its reply
  Reply("cash/v2", R"({"redMoney":0.2,"sumCash":0.2,"hasRedPacket":false})");
  step(4);
  EXPECT_FALSE(manager->view()->IsActive(orvo::RpObject::haveOpen));
  EXPECT_EQ(player->opened, 1);

  // A balance above the amount: the form is filled and sent once.
  Reply("cash/v2", R"({"redMoney":31,"sumCash":31.2,"hasRedPacket":false})");
  step(8);
  ASSERT_EQ(transport->Count("cash/trigger/v2"), 1);
  EXPECT_EQ(player->submitted, 1);
  Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":1.2,"uuid":"abcdefgh-1","TIP":""})");
  step(8);
  EXPECT_FALSE(manager->view()->IsActive(orvo::RpObject::SubInfo));
  EXPECT_FALSE(manager->view()->IsActive(orvo::RpObject::fillInfo));
  EXPECT_EQ(transport->Count("cash/trigger/v2"), 1);
  EXPECT_EQ(manager->playerMoney, 1.2f);
}

}  // namespace
}  // namespace rptest
