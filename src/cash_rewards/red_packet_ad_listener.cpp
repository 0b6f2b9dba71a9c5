/*
 * Decides between opening a packet at once and opening it after a rewarded video. onOpen compares
 * the manager's balance with the free limit, then either calls OpenRedPacket itself or hands that
 * call to the prompt as its callback.
 */
#include "cash_rewards/red_packet_ad_listener.h"

#include "cash_rewards/cash_texts.h"

#include <utility>

#include "cash_rewards/red_packet_manager.h"
#include "engine/device/device.h"

namespace ringfall::cash_rewards {

void NoAdPrompt::ShowRewardVideo(const std::string&, std::function<void()>) {
  const bool online = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
  if (RedPacketManager* manager = RedPacketManager::Instance(); manager && manager->view()) {
    manager->view()->ShowTip(CashText(online ? "AD_NOT_READY" : "AD_NO_NETWORK"));
  }
}

// A null prompt becomes a NoAdPrompt, so onOpen can use prompt_ without a check.
RedPacketAdListener::RedPacketAdListener(std::shared_ptr<RewardedVideoPrompt> prompt)
    : prompt_(prompt ? std::move(prompt) : std::make_shared<NoAdPrompt>()) {}

void RedPacketAdListener::onOpen() {
  RedPacketManager* manager = RedPacketManager::Instance();
  if (!manager) return;
  // Strictly below: 0.49 opens at once, 0.5 asks for the video.
  if (manager->GetPlayerMoney() < kFreeOpenBelow) {
    manager->OpenRedPacket();
    return;
  }
  // The manager may be gone when the video closes.
  prompt_->ShowRewardVideo(kPosition, [] {
    if (RedPacketManager* live = RedPacketManager::Instance()) live->OpenRedPacket();
  });
}

}  // namespace ringfall::cash_rewards
