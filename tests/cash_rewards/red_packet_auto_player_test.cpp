// The panel autoplayer: opens what is offered, withdraws when it can.

#include "cash_rewards/red_packet_auto_player.h"
#include "cash_rewards/red_packet_ad_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

TEST_F(RedPacketTest, TheAutoPlayerOpensPacketsAndWithdraws) {
  ringfall::cash_rewards::RedPacketAdListener freeOpen;  // balances below 0.5 open without an ad
  MakeManager();
  auto* player = manager->gameObject()->AddComponent<ringfall::cash_rewards::RedPacketAutoPlayer>();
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
  EXPECT_FALSE(manager->view()->IsActive(ringfall::cash_rewards::RpObject::haveOpen));
  EXPECT_EQ(player->opened, 1);

  // A balance above the amount: the form is filled and sent once.
  Reply("cash/v2", R"({"redMoney":31,"sumCash":31.2,"hasRedPacket":false})");
  step(8);
  ASSERT_EQ(transport->Count("cash/trigger/v2"), 1);
  EXPECT_EQ(player->submitted, 1);
  Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":1.2,"uuid":"abcdefgh-1","TIP":""})");
  step(8);
  EXPECT_FALSE(manager->view()->IsActive(ringfall::cash_rewards::RpObject::SubInfo));
  EXPECT_FALSE(manager->view()->IsActive(ringfall::cash_rewards::RpObject::fillInfo));
  EXPECT_EQ(transport->Count("cash/trigger/v2"), 1);
  EXPECT_EQ(manager->playerMoney, 1.2f);
}

// The run's figures come from the server's answers, not from the taps; the
// player is busy while a packet waits or an open has no reply yet, and an
// open is not tapped again while its video may still play.
TEST_F(RedPacketTest, TheAutoPlayerCountsWhatTheServerAnsweredAndStaysBusyUntilThen) {
  ringfall::cash_rewards::RedPacketAdListener freeOpen;
  MakeManager();
  auto* player = manager->gameObject()->AddComponent<ringfall::cash_rewards::RedPacketAutoPlayer>();
  manager->Init({"https://rp.test/redpacket"}, &freeOpen, 50.0f, 5.0f);
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(0.25);
      Frames(1);
    }
  };
  Reply("login", R"({"id":42,"hasRedPacket":false,"sumCash":0})");
  step(2);
  EXPECT_FALSE(player->Busy());
  EXPECT_EQ(player->Summary(), "red packets: earned 0, opened 0, withdrawals 0, balance shown 0元");

  manager->CheckRedPacket();  // an ask: busy until it is answered
  EXPECT_TRUE(player->Busy());
  Reply("look/ad/v2", R"({"hasRedPacket":false})");
  step(1);
  EXPECT_FALSE(player->Busy());
  Reply("look/ad/v2", R"({"hasRedPacket":true})");
  Reply("look/ad/v2", R"({"hasRedPacket":true})");  // a second ask about the same packet
  step(2);
  EXPECT_EQ(player->earned, 1);
  EXPECT_TRUE(player->Busy());
  step(2);
  ASSERT_EQ(transport->Count("cash/v2"), 1);
  step(80);  // 20 s without a reply: still the one open
  EXPECT_EQ(transport->Count("cash/v2"), 1);
  EXPECT_TRUE(player->Busy());
  // An open that grants nothing is not a packet; one with the next packet waiting earns it.
  Reply("cash/v2", R"({"redMoney":0,"sumCash":0,"hasRedPacket":false})");
  Reply("cash/v2", R"({"redMoney":0.3,"sumCash":0.3,"hasRedPacket":true})");
  step(2);
  EXPECT_EQ(player->openedPackets, 1);
  EXPECT_EQ(player->earned, 2);
  Reply("cash/v2", R"({"redMoney":31,"sumCash":31.3,"hasRedPacket":false})");
  step(12);
  ASSERT_EQ(transport->Count("cash/trigger/v2"), 1);
  EXPECT_TRUE(player->Busy());  // the submission waits for its reply
  Reply("cash/trigger/v2", R"({"isCash":false,"surplusCash":31.3,"uuid":"","TIP":"余额不足"})");
  Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":1.3,"uuid":"abcdefgh-1","TIP":""})");
  step(12);
  EXPECT_FALSE(player->Busy());
  EXPECT_EQ(player->Summary(), "red packets: earned 2, opened 2, withdrawals 1, balance shown 1.3元");

  // Gone with its counters: the client's later replies reach nothing.
  engine::Object::DestroyImmediate(player);
  Reply("look/ad/v2", R"({"hasRedPacket":true})");
  step(2);
  EXPECT_TRUE(manager->isHaveRedCash);
}

}  // namespace
}  // namespace rptest
