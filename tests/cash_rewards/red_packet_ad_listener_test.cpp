// Opening a packet: free below half a yuan, else after a rewarded video.

#include "cash_rewards/red_packet_ad_listener.h"
#include "engine/device/device.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

// Stands in for the video. When `earn` is set the callback runs before ShowRewardVideo returns, so
// a click's request can be checked at once; `positions` notes every showing, earned or not.
class ScriptedPrompt : public ringfall::cash_rewards::RewardedVideoPrompt {
 public:
  void ShowRewardVideo(const std::string& position, std::function<void()> callback) override {
    positions.push_back(position);
    if (earn && callback) callback();
  }
  bool earn = true;
  std::vector<std::string> positions;
};

// Checks both sides of the limit: 0.49 opens directly, while exactly 0.5 already needs the video.
TEST_F(RedPacketTest, BelowHalfAYuanAPacketOpensWithoutAnAd) {
  auto prompt = std::make_shared<ScriptedPrompt>();
  ringfall::cash_rewards::RedPacketAdListener adListener(prompt);
  MakeManager();
  manager->Init({"https://rp.test/redpacket"}, &adListener, 50.0f, 5.0f);
  Reply("login", R"({"id":42,"hasRedPacket":true,"sumCash":0.49})");
  Frames(1);
  transport->sent.clear();
  view->Click(ringfall::cash_rewards::RpButton::open);
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"cash/v2"}));
  EXPECT_TRUE(prompt->positions.empty());

  // Brings the balance to the limit and leaves another packet waiting, so the open button can be
  // used again.
  Reply("cash/v2", R"({"redMoney":0.01,"sumCash":0.5,"hasRedPacket":true})");
  Frames(1);
  transport->sent.clear();
  prompt->earn = false;  // closed before the reward: nothing opens
  view->Click(ringfall::cash_rewards::RpButton::open);
  EXPECT_EQ(prompt->positions, (std::vector<std::string>{"RedPacket"}));
  EXPECT_TRUE(transport->sent.empty());
  prompt->earn = true;
  view->Click(ringfall::cash_rewards::RpButton::open);
  EXPECT_EQ(transport->Types(), (std::vector<std::string>{"cash/v2"}));
}

// A listener built without a prompt uses its default one, which picks the tip by whether the
// network is reachable; in neither case is a request sent.
TEST_F(RedPacketTest, WithoutAdsTheDefaultPromptSaysWhy) {
  ringfall::cash_rewards::RedPacketAdListener adListener;
  MakeManager();
  manager->Init({"https://rp.test/redpacket"}, &adListener, 50.0f, 5.0f);
  Reply("login", R"({"id":42,"hasRedPacket":true,"sumCash":5})");
  Frames(1);
  transport->sent.clear();
  engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  view->Click(ringfall::cash_rewards::RpButton::open);
  EXPECT_EQ(view->lastTip, "视频还没准备好，请稍后再试");
  engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
  view->Click(ringfall::cash_rewards::RpButton::open);
  EXPECT_EQ(view->lastTip, "连接失败，请检查您的网络");
  // Reachability is set through static calls, so it is put back for whatever runs next.
  engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  EXPECT_TRUE(transport->sent.empty());
}

}  // namespace
}  // namespace rptest
