#pragma once
// What the red-packet client tells the game: the player tapped the unopened
// packet (the listener decides whether an ad comes first), and the login
// reply arrived.

namespace ringfall::cash_rewards {

class RedPacketListener {
 public:
  virtual ~RedPacketListener() = default;
  virtual void onOpen() = 0;
  virtual void onInitSuccess() = 0;
};

}  // namespace ringfall::cash_rewards
