#include "ball/red_packet_trigger.h"

namespace ball {

void RedPacketTrigger::OnSafeContact(int fallenLayers, int minLevel) {
  int t = state;
  if (fallenLayers >= minLevel) {
    state = kCheckNow;
    t = kCheckNow;
  }
  // A deferred check comes back when the threshold equals the state value.
  if (t == minLevel) state = kCheckNow;
}

void RedPacketTrigger::OnChargedSmash() {
  if (state == kCheckNow) state = kDeferred;
}

bool RedPacketTrigger::TakeCheck() {
  if (state != kCheckNow) return false;
  state = kNone;
  return true;
}

}  // namespace ball
