#include "cash_rewards/red_packet_auto_player.h"

#include "cash_rewards/red_packet_manager.h"
#include "cash_rewards/reply_records.h"
#include "cash_rewards/request_records.h"
#include "engine/core/time.h"

namespace ringfall::cash_rewards {
namespace {

// An open tap waits this long for its reply before the packet is tapped
// again: longer than a rewarded video, so a tap is never repeated while its
// video plays; a tap that found no ad is tried again after it.
constexpr double kOpenReplyWait = 30.0;
// How long an ask whether a packet is due keeps the player waiting for its answer.
constexpr double kAskReplyWait = 10.0;

}  // namespace

void RedPacketAutoPlayer::Listen(RedPacketManager& m) {
  if (listening_ == &m) return;
  listening_ = &m;
  waiting_ = m.isHaveRedCash;
  // The server's answers, counted as they come (the client's own handling
  // runs first). A packet is earned when one starts waiting: a second
  // answer about the same waiting packet is not another one.
  m.AddListener(RedPacketPath::kLogin, [this](const std::string&) { SyncWaiting(false); });
  m.AddListener(RedPacketPath::kLookAd, [this](const std::string&) {
    lookReplyAt_ = engine::Time::clock().RealSeconds();
    SyncWaiting(false);
  });
  m.AddListener(RedPacketPath::kCash, [this](const std::string& body) {
    const auto cash = ParseGCCash(body);
    if (!cash) return;
    const bool opened = cash->redMoney > 0.0f;
    if (opened) {
      ++openedPackets;
      openBackoff_.Success();
    }
    // After an open, a packet said to wait is the next one.
    SyncWaiting(opened);
    openAskedAt_ = -1.0e9;
  });
  m.AddListener(RedPacketPath::kCashTrigger, [this](const std::string& body) {
    const auto trigger = ParseGCCashTrigger(body);
    if (trigger && trigger->isCash) {
      ++withdrawn;
      withdrawBackoff_.Success();
    }
  });
}

void RedPacketAutoPlayer::SyncWaiting(bool previousGone) {
  const RedPacketManager* m = RedPacketManager::Instance();
  if (!m) return;
  if (m->isHaveRedCash && (!waiting_ || previousGone)) ++earned;
  waiting_ = m->isHaveRedCash;
}

void RedPacketAutoPlayer::OnDestroy() {
  // The client outlives this player: its counting handlers go with it.
  RedPacketManager* m = RedPacketManager::Instance();
  if (!m || m != listening_) return;
  for (const char* type :
       {RedPacketPath::kLogin, RedPacketPath::kLookAd, RedPacketPath::kCash, RedPacketPath::kCashTrigger}) {
    m->AddListener(type, nullptr);
  }
  listening_ = nullptr;
}

bool RedPacketAutoPlayer::Busy() const {
  const RedPacketManager* m = RedPacketManager::Instance();
  if (!m || !m->isInit || !m->view()) return false;
  const RedPacketView& v = *m->view();
  const double now = engine::Time::clock().RealSeconds();
  if (m->isHaveSub || now - openAskedAt_ < kOpenReplyWait) return true;
  // An ask whether a packet is due, still without its answer.
  if (m->LastCashADTime > lookReplyAt_ && now - m->LastCashADTime < kAskReplyWait) return true;
  if (m->isHaveRedCash) return true;
  for (RpObject o : {RpObject::waitOpen, RpObject::haveOpen, RpObject::cashTips, RpObject::fillInfo, RpObject::SubInfo,
                     RpObject::cashRecord}) {
    if (v.IsActive(o)) return true;
  }
  return false;
}

std::string RedPacketAutoPlayer::Summary() const {
  const RedPacketManager* m = RedPacketManager::Instance();
  std::string shown = "none";
  if (m && m->isInit && m->view()) shown = m->view()->GetText(RpText::cashNum);
  return "red packets: earned " + std::to_string(earned) + ", opened " + std::to_string(openedPackets) +
         ", withdrawals " + std::to_string(withdrawn) + ", balance shown " + shown;
}

void RedPacketAutoPlayer::Update() {
  RedPacketManager* m = RedPacketManager::Instance();
  if (!m || !m->isInit || !m->view()) return;
  Listen(*m);
  const double now = engine::Time::clock().RealSeconds();
  if (now - lastAction_ < actionSeconds) return;
  RedPacketView& v = *m->view();
  lastAction_ = now;

  if (!v.IsActive(RpObject::waitOpen)) openAskedAt_ = -1.0e9;
  if (v.IsActive(RpObject::SubInfo) || v.IsActive(RpObject::cashRecord)) {
    m->CloseInfo();
  } else if (v.IsActive(RpObject::cashTips)) {
    m->CloseCashTips();
  } else if (v.IsActive(RpObject::fillInfo)) {
    if (m->isHaveSub || !withdrawBackoff_.Ready()) return;
    if (m->playerMoney <= static_cast<float>(m->canGetCashLimit)) {
      m->CloseInfo();
      return;
    }
    withdrawBackoff_.Failure();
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
    if (now - openAskedAt_ < kOpenReplyWait || !openBackoff_.Ready()) return;
    openBackoff_.Failure();
    openAskedAt_ = now;
    m->WaitOpenHandler();
    ++opened;
  } else if (m->isHaveRedCash) {
    m->ShowWaitOpen();
  } else {
    lastAction_ = now - actionSeconds;  // nothing done: look again next frame
  }
}

}  // namespace ringfall::cash_rewards
