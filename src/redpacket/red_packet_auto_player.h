#pragma once
// Plays the cash-reward panels as a player would, for headless autoplay and
// soak runs: opens every offered packet, closes the panels it opened, and
// withdraws whenever the balance allows, with a test identity (never a real
// person's data). One action per `actionSeconds` of real time, so the
// client's replies and motions come between actions.

#include <string>

#include "engine/scene/component.h"

namespace orvo {

class RedPacketAutoPlayer : public engine::Component {
 public:
  void Update() override;

  float actionSeconds = 0.25f;
  bool withdraw = true;
  std::string testName = "测试玩家";
  std::string testAccount = "player@example.com";
  std::string testPhone = "13800000000";

  // What it did, for the run's summary.
  int opened = 0;
  int submitted = 0;

 private:
  double lastAction_ = -1.0e9;
  double openAskedAt_ = -1.0e9;  // an open waits for its reply (or 6 s)
};

}  // namespace orvo
