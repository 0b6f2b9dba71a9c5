#include "ads/round_freeze.h"

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace ringfall::ads {
namespace {

struct FreezeState {
  bool ad = false;      // an interstitial or rewarded video is open
  bool splash = false;  // the splash is up
  float savedScale = 1.0f;
  bool savedPause = false;
  // The connected menu and its pause flag (used only while the menu lives).
  engine::ObjectHandle menu;
  bool* pauseFlag = nullptr;
  bool IsFrozen() const { return ad || splash; }
  bool* LivePauseFlag() const { return menu.get() ? pauseFlag : nullptr; }
};

FreezeState& State() {
  static FreezeState s;
  return s;
}

// The tower reads the pause flag of the live menu to ignore drags.
void SetMenuPause(bool paused) {
  if (bool* flag = State().LivePauseFlag()) *flag = paused;
}

}  // namespace

void RoundFreeze::Connect(const engine::Object& menu, bool* pauseFlag) {
  AdManager* manager = AdManager::Instance();
  if (!manager) return;
  FreezeState& s = State();
  s.menu = engine::ObjectHandle(menu.instanceId());
  s.pauseFlag = pauseFlag;
  if (s.ad && manager->OpenFullScreenAds() == 0) {
    engine::Log::Warning("RoundFreeze: no ad is open any more; the round goes on");
    Thaw(FreezeSource::Ad);
  }
  if (s.IsFrozen() && pauseFlag) {
    // The ad goes on over the new scene: its menu starts paused.
    s.savedPause = *pauseFlag;
    *pauseFlag = true;
  }
  manager->SetFullScreenObserver(&menu, {[](AdKind, const std::string&) { Freeze(FreezeSource::Ad); },
                                         [](AdKind, const std::string&, AdShowEnd) { Thaw(FreezeSource::Ad); }});
}

bool RoundFreeze::IsFrozen() { return State().IsFrozen(); }

void RoundFreeze::Freeze(FreezeSource source) {
  FreezeState& s = State();
  const bool was = s.IsFrozen();
  (source == FreezeSource::Ad ? s.ad : s.splash) = true;
  if (was) return;
  s.savedScale = engine::Time::timeScale;
  const bool* flag = s.LivePauseFlag();
  s.savedPause = flag && *flag;
  engine::Time::timeScale = 0.0f;
  SetMenuPause(true);
}

void RoundFreeze::Thaw(FreezeSource source) {
  FreezeState& s = State();
  if (!s.IsFrozen()) return;
  (source == FreezeSource::Ad ? s.ad : s.splash) = false;
  if (s.IsFrozen()) return;
  engine::Time::timeScale = s.savedScale;
  SetMenuPause(s.savedPause);
}

void RoundFreeze::Reset() { State() = {}; }

}  // namespace ringfall::ads
