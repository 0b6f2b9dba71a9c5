#pragma once
// The red-packet panels built from the engine's widgets on their own canvas
// (drawn over the game, laid out in reference pixels): the entry buttons,
// the mask, the packet, balance, not-enough, form, result and record panels,
// the reminder icon and a tip bubble. Motions run on PanelMotion.

#include <memory>

#include "cash_rewards/red_packet_view.h"

namespace engine {
class GameObject;
}

namespace ringfall::cash_rewards {

// Builds the panels under `host` and returns the view that drives them.
std::unique_ptr<RedPacketView> MakeWidgetRedPacketView(engine::GameObject& host);

}  // namespace ringfall::cash_rewards
