/*
 * Polls the reward panels each frame and, once the action interval has passed, takes the first
 * step that fits what is showing. Open panels are dealt with before a new packet is offered, so
 * the order of the branches sets the priority.
 */
#include "redpacket/red_packet_auto_player.h"

#include "engine/core/time.h"
#include "redpacket/red_packet_manager.h"

namespace orvo {

void RedPacketAutoPlayer::Update() {
  RedPacketManager* m = RedPacketManager::Instance();
  if (!m || !m->isInit || !m->view()) return;
  const double now = engine::Time::clock().RealSeconds();
  if (now - lastAction_ < actionSeconds) return;
  RedPacketView& v = *m->view();
  lastAction_ = now;

  // Once the packet panel is gone the wait is cleared, so the next packet can be opened without
  // sitting out the six seconds.
  if (!v.IsActive(RpObject::waitOpen)) openAskedAt_ = -1.0e9;
  if (v.IsActive(RpObject::SubInfo) || v.IsActive(RpObject::cashRecord)) {
    m->CloseInfo();
  } else if (v.IsActive(RpObject::cashTips)) {
    m->CloseCashTips();
  } else if (v.IsActive(RpObject::fillInfo)) {
    if (m->isHaveSub) return;
    // A balance equal to the limit does not qualify; it must be above it.
    if (m->playerMoney <= static_cast<float>(m->canGetCashLimit)) {
      m->CloseInfo();
      return;
    }
    v.SetInput(RpInput::nameInput, testName);
    v.SetInput(RpInput::acountInput, testAccount);
    v.SetInput(RpInput::phoneInput, testPhone);
    m->OnSubInfoHandle();
    ++submitted;
  } else if (v.IsActive(RpObject::haveOpen)) {
    if (withdraw && m->playerMoney > static_cast<float>(m->canGetCashLimit)) {
      m->OpenCashTips();
    } else {
      m->CloseRedEnvelope();
    }
  } else if (v.IsActive(RpObject::waitOpen)) {
    if (now - openAskedAt_ < 6.0) return;
    openAskedAt_ = now;
    m->WaitOpenHandler();
    ++opened;
  } else if (m->isHaveRedCash) {
    m->ShowWaitOpen();
  } else {
    // With now at 10 and an interval of 0.25 this stores 9.75, so the next frame passes the check
    // at the top.
    lastAction_ = now - actionSeconds;  // nothing done: look again next frame
  }
}

}  // namespace orvo
