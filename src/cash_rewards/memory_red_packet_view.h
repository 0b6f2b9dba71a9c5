#pragma once
// The red-packet panels' state kept without drawing: headless runs and
// tests drive the client through it as a player would.

#include <functional>
#include <string>

#include "cash_rewards/red_packet_view.h"

namespace ringfall::cash_rewards {

// The panels' state without drawing. Motions end at once.
class MemoryRedPacketView : public RedPacketView {
 public:
  MemoryRedPacketView();

  void SetActive(RpObject object, bool active) override;
  bool IsActive(RpObject object) const override;
  void PopIn(RpObject object) override;
  void PopOut(RpObject object, std::function<void()> done) override;
  void SetText(RpText text, const std::string& value) override;
  std::string GetText(RpText text) const override;
  bool HasText(RpText text) const override;
  void SetTextPosition(RpText text, engine::Vector3 localPosition) override;
  std::string GetInput(RpInput input) const override;
  void SetInput(RpInput input, const std::string& value) override;
  void OnClick(RpButton button, std::function<void()> handler) override;
  void PlayShake() override { shaking = true; }
  void PauseShake() override { shaking = false; }
  void PlayReminder(std::function<void()> done) override;
  void ShowTip(const std::string& text) override;

  // For whoever drives it (headless runs, tests).
  bool Click(RpButton button);
  engine::Vector3 TextPosition(RpText text) const;
  void SetTextWired(RpText text, bool wired);
  // Holds reminder flights until FinishReminder (so a running one can be seen).
  void HoldReminders(bool hold) { holdReminders_ = hold; }
  void FinishReminder();

  bool shaking = false;
  int reminders = 0;
  int popIns = 0;
  std::string lastTip;
  int tips = 0;

 private:
  bool active_[static_cast<int>(RpObject::Count)] = {};
  std::string texts_[static_cast<int>(RpText::Count)];
  bool wired_[static_cast<int>(RpText::Count)];
  engine::Vector3 positions_[static_cast<int>(RpText::Count)] = {};
  std::string inputs_[static_cast<int>(RpInput::Count)];
  std::function<void()> handlers_[static_cast<int>(RpButton::Count)];
  bool holdReminders_ = false;
  std::function<void()> pendingReminder_;
};

}  // namespace ringfall::cash_rewards
