#pragma once
// Plays the cash-reward panels as a player would, for headless autoplay and
// soak runs: opens every offered packet, closes the panels it opened, and
// withdraws whenever the balance allows, with a test identity (never a real
// person's data). One action per `actionSeconds` of real time, so the
// client's replies and motions come between actions.

#include <string>

#include "engine/net/retry_backoff.h"
#include "engine/scene/component.h"

namespace ringfall::cash_rewards {

class RedPacketAutoPlayer : public engine::Component {
 public:
  void Update() override;
  void OnDestroy() override;

  float actionSeconds = 0.25f;
  bool withdraw = true;
  std::string testName = "测试玩家";
  std::string testAccount = "player@example.com";
  std::string testPhone = "13800000000";

  // What it did, for the run's summary: open taps and forms sent, and what
  // the server answered (packets granted, packets opened, withdrawals made).
  int opened = 0;
  int submitted = 0;
  int earned = 0;
  int openedPackets = 0;
  int withdrawn = 0;

  // True while something waits for the server or the player: a packet not
  // yet opened, an ask, an open or a submission without its reply, a panel
  // still up.
  bool Busy() const;
  // "red packets: earned 2, opened 2, withdrawals 1, balance shown 1元"
  std::string Summary() const;

 private:
  void Listen(class RedPacketManager& manager);
  // After a reply: counts a packet that started waiting (or, when the
  // previous one was just opened, any packet said to wait).
  void SyncWaiting(bool previousGone);

  double lastAction_ = -1.0e9;
  double openAskedAt_ = -1.0e9;  // an open waits for its reply (or 30 s)
  // Each open and each withdrawal arms its back-off; only a granted packet
  // or an accepted withdrawal clears it, so refusals are not repeated at
  // frame speed.
  engine::RetryBackoff openBackoff_{2.0, 120.0};
  engine::RetryBackoff withdrawBackoff_{2.0, 120.0};
  class RedPacketManager* listening_ = nullptr;
  bool waiting_ = false;         // a packet waited after the last reply
  double lookReplyAt_ = -1.0e9;  // when the last ask was answered
};

}  // namespace ringfall::cash_rewards
