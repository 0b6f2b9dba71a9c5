/*
 * Opens one named panel, a single time, from the frame loop. Update waits until the manager is
 * initialised and has a view, then for a player id or the time limit, and calls Open, which works
 * through the manager or fills the view directly, depending on the panel. A name added to
 * PreviewPanelNames also needs its own branch in Open, or nothing is shown for it.
 */
#include "cash_rewards/panel_preview.h"

#include "cash_rewards/cash_texts.h"

#include <algorithm>

#include "cash_rewards/red_packet_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ringfall::cash_rewards {
namespace {

constexpr double kLoginWaitSeconds = 3.0;

CashRecord SampleRecord(int playerId) {
  CashRecord record;
  record.cashID = "1a2b3c4d" + std::to_string(playerId);
  record.cashDate = "2026-12-23 12:00:00";
  record.cashNum = 30;
  return record;
}

}  // namespace

const std::vector<std::string>& PreviewPanelNames() {
  static const std::vector<std::string> names{"home",     "waitOpen", "haveOpen",   "balance", "cashTips",
                                              "fillInfo", "SubInfo",  "cashRecord", "haveOne", "tip"};
  return names;
}

bool IsPreviewPanel(std::string_view name) {
  const auto& names = PreviewPanelNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

void RedPacketPanelPreview::Update() {
  if (opened_) return;
  RedPacketManager* m = RedPacketManager::Instance();
  if (!m || !m->isInit || !m->view()) return;
  const double now = engine::Time::clock().RealSeconds();
  // The wait counts from the first frame with a ready manager, not from this component's creation;
  // a negative value means it has not begun.
  if (firstSeen_ < 0.0) firstSeen_ = now;
  // A player id of 0 is taken as no login yet. After 3 s the panel opens anyway, and a sample
  // order number then ends in 0.
  if (m->playerId == 0 && now - firstSeen_ < kLoginWaitSeconds) return;
  opened_ = true;
  Open();
}

// Relies on Update having just checked that the manager and its view exist; another caller would
// need the same check.
void RedPacketPanelPreview::Open() {
  RedPacketManager& m = *RedPacketManager::Instance();
  RedPacketView& v = *m.view();
  engine::Log::Info("RedPacketPanelPreview: showing " + panel);
  if (panel == "home") {
    // The sample goes in first, so the refresh runs with it in place.
    m.lastCashRecord = SampleRecord(m.playerId);
    m.RefreshState();
  } else if (panel == "waitOpen") {
    m.isHaveRedCash = true;
    m.ShowWaitOpen();
  } else if (panel == "haveOpen") {
    m.ShowHaveOpen(1.5f);
  } else if (panel == "balance") {
    m.ShowBalance();
  } else if (panel == "cashTips") {
    v.SetActive(RpObject::cashTips, true);
    v.PopIn(RpObject::cashTipsContent);
  } else if (panel == "fillInfo") {
    v.SetActive(RpObject::mask, true);
    v.PopIn(RpObject::fillInfo);
    v.SetInput(RpInput::nameInput, "张三");  // one field typed in, the others with their hints
  } else if (panel == "SubInfo") {
    v.SetActive(RpObject::mask, true);
    v.PopIn(RpObject::SubInfo);
    v.SetText(RpText::acountText, CashText("CASH_LINKED", "player@example.com"));
    v.SetText(RpText::idText, SampleRecord(m.playerId).cashID);
  } else if (panel == "cashRecord") {
    m.lastCashRecord = SampleRecord(m.playerId);
    m.RefreshState();
    m.OpenCashRecord();
  } else if (panel == "haveOne") {
    m.isHaveRedCash = true;
    m.RefreshState();
    m.ShowHaveOneAnim();
  } else if (panel == "tip") {
    v.ShowNetworkTip(CashText(RedPacketManager::kNetworkFailedTip));
  }
}

}  // namespace ringfall::cash_rewards
