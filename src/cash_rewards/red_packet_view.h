#pragma once
// The red-packet panels as the client drives them: panels shown, hidden and
// popped in or out, texts set, the form's inputs read, the buttons wired,
// the packet icon's shake and the reminder flight. The names are those of
// the scene objects.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/vector3.h"

namespace ringfall::cash_rewards {

enum class RpObject {
  RedEnvelope,
  getCash,
  getAD,
  cashRecordBtn,
  mask,
  waitOpen,
  haveOpen,
  haveOne,
  cashTips,
  cashTipsContent,  // the first child of cashTips, which pops in and out
  fillInfo,
  SubInfo,
  cashRecord,
  currRedNum,
  Count
};

enum class RpText {
  cashNum,
  waitOpenDesc,
  getRedPacketTip1,
  getRedPacketTip2,
  currRedNum,
  allRedNum,
  acountText,
  idText,
  recordID,
  recordDate,
  recordCashNum,
  Count
};

enum class RpInput { nameInput, acountInput, phoneInput, Count };

enum class RpButton {
  getAD,
  getCash,
  open,
  waitOpenClose,
  haveOpenClose,
  withdraw,
  record,
  submit,
  fillInfoClose,
  subInfoClose,
  cashRecordClose,
  cashTipsClose,
  cashRecordBtn,
  Count
};

class RedPacketView {
 public:
  virtual ~RedPacketView() = default;

  virtual void SetActive(RpObject object, bool active) = 0;
  virtual bool IsActive(RpObject object) const = 0;
  // Pop-in: active, scaled from half size to full in 0.5 s (back-out ease).
  virtual void PopIn(RpObject object) = 0;
  // Pop-out: scaled from full size to a tenth in 0.2 s (back-in ease), then
  // inactive; `done` runs at the end (also when the view skips the motion).
  virtual void PopOut(RpObject object, std::function<void()> done) = 0;

  virtual void SetText(RpText text, const std::string& value) = 0;
  virtual std::string GetText(RpText text) const = 0;
  // Whether the scene wired this text (the tip texts are optional).
  virtual bool HasText(RpText text) const = 0;
  virtual void SetTextPosition(RpText text, engine::Vector3 localPosition) = 0;

  // What the player typed. The view keeps it only in its input widget.
  virtual std::string GetInput(RpInput input) const = 0;
  virtual void SetInput(RpInput input, const std::string& value) = 0;

  virtual void OnClick(RpButton button, std::function<void()> handler) = 0;

  // The getAD icon's shake: built paused; Play starts or resumes it.
  virtual void PlayShake() = 0;
  virtual void PauseShake() = 0;
  // haveOne flies from (0, 452, 0) down 200 units, waits, then shrinks onto
  // the getAD button; `done` runs at the end.
  virtual void PlayReminder(std::function<void()> done) = 0;

  // A short floating message (the game's tip bubble when it has one).
  virtual void ShowTip(const std::string& text) = 0;
  // The note that the server could not be reached. It comes unasked (at
  // start-up without a network, on a landing), so a view may show it apart
  // from the screen's own texts; by default it is a tip like any other.
  virtual void ShowNetworkTip(const std::string& text) { ShowTip(text); }
};

}  // namespace ringfall::cash_rewards
