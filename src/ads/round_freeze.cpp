#include "ads/round_freeze.h"

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "ui/menu_controller.h"

namespace OrvoGames::ad {
namespace {

struct FreezeState {
  bool ad = false;      // an interstitial or rewarded video is open
  bool splash = false;  // the splash is up
  float savedScale = 1.0f;
  bool savedPause = false;
  bool frozen() const { return ad || splash; }
};

FreezeState& State() {
  static FreezeState s;
  return s;
}

// The tower reads the pause flag of the live menu to ignore drags.
void SetMenuPause(bool paused) {
  if (UI* menu = UI::Instance()) menu->isPause = paused;
}

}  // namespace

void RoundFreeze::Connect(UI& menu) {
  AdManager* manager = AdManager::Instance();
  if (!manager) return;
  FreezeState& s = State();
  if (s.ad && manager->openFullScreenAds() == 0) {
    engine::Log::Warning("RoundFreeze: no ad is open any more; the round goes on");
    Thaw(FreezeSource::Ad);
  }
  if (s.frozen()) {
    // The ad goes on over the new scene: its menu starts paused.
    s.savedPause = menu.isPause;
    menu.isPause = true;
  }
  manager->SetFullScreenObserver(menu.gameObject(),
                                 {[](AdKind, const std::string&) { Freeze(FreezeSource::Ad); },
                                  [](AdKind, const std::string&, AdShowEnd) { Thaw(FreezeSource::Ad); }});
}

bool RoundFreeze::frozen() { return State().frozen(); }

void RoundFreeze::Freeze(FreezeSource source) {
  FreezeState& s = State();
  const bool was = s.frozen();
  (source == FreezeSource::Ad ? s.ad : s.splash) = true;
  if (was) return;
  s.savedScale = engine::Time::timeScale;
  const UI* menu = UI::Instance();
  s.savedPause = menu && menu->isPause;
  engine::Time::timeScale = 0.0f;
  SetMenuPause(true);
}

void RoundFreeze::Thaw(FreezeSource source) {
  FreezeState& s = State();
  if (!s.frozen()) return;
  (source == FreezeSource::Ad ? s.ad : s.splash) = false;
  if (s.frozen()) return;
  engine::Time::timeScale = s.savedScale;
  SetMenuPause(s.savedPause);
}

void RoundFreeze::Reset() { State() = {}; }

}  // namespace OrvoGames::ad
