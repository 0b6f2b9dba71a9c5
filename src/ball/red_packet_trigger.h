#pragma once
// When a landing asks the cash-reward client for a packet: a landing on a
// safe segment after a fall through at least `minLevel` layers arms the
// check, which runs at the end of that contact; a charged smash on that
// landing defers it to a later safe landing.

namespace ball {

struct RedPacketTrigger {
  enum State { kNone = 0, kCheckNow = 1, kDeferred = 2 };
  int state = kNone;  // isNeedCheckRedPacket

  // A contact with a safe segment after `fallenLayers` layers.
  void OnSafeContact(int fallenLayers, int minLevel);
  // The contact smashed the layer: an armed check waits for a later landing.
  void OnChargedSmash();
  // End of the contact: true (and cleared) when the check is to run now.
  bool TakeCheck();
};

}  // namespace ball
