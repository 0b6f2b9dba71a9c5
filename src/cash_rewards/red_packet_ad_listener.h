#pragma once
// A listener that opens a packet, after a rewarded video once the balance
// reaches half a yuan, with the video asked for through RewardedVideoPrompt.
// The game uses its own prompts (RewardedAdPrompt); this one serves tools
// and tests that script the video. Its default prompt finds no ad and tells
// the player so (the prompt's failure path: nothing is opened).

#include <functional>
#include <memory>
#include <string>

#include "cash_rewards/red_packet_listener.h"

namespace ringfall::cash_rewards {

class RewardedVideoPrompt {
 public:
  virtual ~RewardedVideoPrompt() = default;
  // Runs `callback` once the reward was earned; never otherwise.
  virtual void ShowRewardVideo(const std::string& position, std::function<void()> callback) = 0;
};

// No ad is ever ready: a tip by network state, the callback never runs.
class NoAdPrompt : public RewardedVideoPrompt {
 public:
  void ShowRewardVideo(const std::string& position, std::function<void()> callback) override;
};

class RedPacketAdListener : public RedPacketListener {
 public:
  static constexpr float kFreeOpenBelow = 0.5f;
  static constexpr const char* kPosition = "RedPacket";

  explicit RedPacketAdListener(std::shared_ptr<RewardedVideoPrompt> prompt = nullptr);
  void onOpen() override;
  void onInitSuccess() override {}

 private:
  std::shared_ptr<RewardedVideoPrompt> prompt_;
};

}  // namespace ringfall::cash_rewards
