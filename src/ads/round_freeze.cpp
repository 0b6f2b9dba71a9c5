#include "ads/round_freeze.h"

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "ui/menu_controller.h"

namespace OrvoGames::ad {
namespace {

struct FreezeState {
  bool frozen = false;
  float savedScale = 1.0f;
  bool savedPause = false;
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
  if (s.frozen) {
    if (manager->openFullScreenAds() > 0) {
      // The ad goes on over the new scene: its menu starts paused.
      s.savedPause = menu.isPause;
      menu.isPause = true;
    } else {
      engine::Log::Warning("RoundFreeze: no ad is open any more; the round goes on");
      Thaw();
    }
  }
  manager->SetFullScreenObserver(menu.gameObject(),
                                 {[](AdKind, const std::string&) { Freeze(); },
                                  [](AdKind, const std::string&, AdShowEnd) { Thaw(); }});
}

bool RoundFreeze::frozen() { return State().frozen; }

void RoundFreeze::Freeze() {
  FreezeState& s = State();
  if (s.frozen) return;
  s.frozen = true;
  s.savedScale = engine::Time::timeScale;
  const UI* menu = UI::Instance();
  s.savedPause = menu && menu->isPause;
  engine::Time::timeScale = 0.0f;
  SetMenuPause(true);
}

void RoundFreeze::Thaw() {
  FreezeState& s = State();
  if (!s.frozen) return;
  s.frozen = false;
  engine::Time::timeScale = s.savedScale;
  SetMenuPause(s.savedPause);
}

void RoundFreeze::Reset() { State() = {}; }

}  // namespace OrvoGames::ad
