/*
 * Answers the panel calls from plain arrays indexed by enum value, so a driver can set inputs,
 * click and read back what would be shown. End callbacks run inside the call that started the
 * motion, except for a reminder held by HoldReminders, which waits for FinishReminder.
 */
#include <utility>

#include "cash_rewards/memory_red_packet_view.h"

namespace ringfall::cash_rewards {
namespace {
template <class E>
int I(E e) {
  return static_cast<int>(e);
}
}  // namespace

MemoryRedPacketView::MemoryRedPacketView() {
  // The array has no initializer of its own; without this loop its values would be indeterminate.
  for (bool& w : wired_) w = true;
}

void MemoryRedPacketView::SetActive(RpObject object, bool active) { active_[I(object)] = active; }
bool MemoryRedPacketView::IsActive(RpObject object) const { return active_[I(object)]; }

void MemoryRedPacketView::PopIn(RpObject object) {
  ++popIns;
  SetActive(object, true);
}

void MemoryRedPacketView::PopOut(RpObject object, std::function<void()> done) {
  // Hidden first, so the callback already sees the object inactive.
  SetActive(object, false);
  if (done) done();
}

void MemoryRedPacketView::SetText(RpText text, const std::string& value) {
  // An unwired text drops the write and keeps its earlier value.
  if (wired_[I(text)]) texts_[I(text)] = value;
}
std::string MemoryRedPacketView::GetText(RpText text) const { return texts_[I(text)]; }
bool MemoryRedPacketView::HasText(RpText text) const { return wired_[I(text)]; }
void MemoryRedPacketView::SetTextWired(RpText text, bool wired) { wired_[I(text)] = wired; }
void MemoryRedPacketView::SetTextPosition(RpText text, engine::Vector3 p) { positions_[I(text)] = p; }
engine::Vector3 MemoryRedPacketView::TextPosition(RpText text) const { return positions_[I(text)]; }

std::string MemoryRedPacketView::GetInput(RpInput input) const { return inputs_[I(input)]; }
void MemoryRedPacketView::SetInput(RpInput input, const std::string& value) { inputs_[I(input)] = value; }

void MemoryRedPacketView::OnClick(RpButton button, std::function<void()> handler) {
  handlers_[I(button)] = std::move(handler);
}

bool MemoryRedPacketView::Click(RpButton button) {
  // A copy: the handler may rewire the button.
  const auto handler = handlers_[I(button)];
  if (!handler) return false;
  handler();
  return true;
}

void MemoryRedPacketView::PlayReminder(std::function<void()> done) {
  ++reminders;
  SetActive(RpObject::haveOne, true);
  if (holdReminders_) {
    pendingReminder_ = std::move(done);
    return;
  }
  if (done) done();
}

void MemoryRedPacketView::FinishReminder() {
  // Emptied before the call, so a callback that starts another held reminder doesn't lose it to
  // the clearing.
  auto done = std::move(pendingReminder_);
  pendingReminder_ = nullptr;
  if (done) done();
}

void MemoryRedPacketView::ShowTip(const std::string& text) {
  lastTip = text;
  ++tips;
}

}  // namespace ringfall::cash_rewards
