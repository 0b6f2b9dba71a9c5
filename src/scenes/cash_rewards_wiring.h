#pragma once
// Hooks the red-packet client into the game's start-up: the configuration
// owner starts it on the first server group (with its log on) and sets its
// waiting text; the ball's landings after long falls reach it. The client
// object is made on first use and kept across scene loads.

#include "round/round_services.h"

namespace ringfall::cash_rewards {
class RedPacketListener;
class RedPacketManager;
}  // namespace ringfall::cash_rewards

namespace ringfall::scenes {

// The ball's long-fall hook (BallController::cash): asks the live client, when there is
// one, whether a packet is due.
class RedPacketCashCheck : public ringfall::round::ICashCheck {
 public:
  void CheckRedPacket() override;
};

// The live client, made (persistent, with its panels) when there is none.
ringfall::cash_rewards::RedPacketManager* EnsureRedPacketManager();

// Fills the configuration owner's red-packet hooks. Without a listener the
// client opens packets through the game's rewarded-video prompts.
void InstallRedPacketHooks(ringfall::cash_rewards::RedPacketListener* listener = nullptr);

}  // namespace ringfall::scenes
