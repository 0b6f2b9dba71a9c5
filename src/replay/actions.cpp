/*
 * Maps action names to handlers and runs them. Perform notes an action in the active recorder and
 * then calls Run, while Run alone leaves no note, which lets a replay repeat actions without
 * recording them again. Built-in and registered handlers share one table.
 */
#include "replay/actions.h"

#include <cstdio>
#include <map>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "menus/key_actions.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "replay/recorder.h"
#include "round/ball_controller.h"
#include "scenes/game_scene.h"
#include "tower/tower_scene.h"

using ringfall::round::BallController;

namespace replay {
namespace {

// A path that finds no object, or an object without a button, is passed over silently, and Run
// still returns true.
void Click(const Action& a) {
  engine::GameObject* go = engine::Scene::Find(a.text);
  if (!go) return;
  if (auto* button = go->GetComponent<engine::Button>()) button->Click();
}

void CloseMessage(const Action& a) {
  BallController* ball = BallController::Instance();
  if (ball && ball->menu) ball->menu->CloseMessageBox(a.number);
}

void ReviveOffer(const Action&) {
  BallController* ball = BallController::Instance();
  if (ball && ball->menu) ball->menu->ReviveFromOffer();
}

void GoHome(const Action&) {
  if (BallController* ball = BallController::Instance()) ball->GoHome();
}

// Changes the profile in memory and the stored key together, so a later load reads back the same
// level.
void SkipLevel(const Action&) {
  ringfall::profile::Current().level += 1;
  ringfall::profile::kCurrentLevel.Set(ringfall::profile::Current().level);
}

void StartPlay(const Action&) { ringfall::tower::StartPlay(); }

// The keyboard's Space / Enter and Esc.
void ConfirmKey(const Action&) { ringfall::menus::PressConfirmKey(); }
void BackKey(const Action&) { ringfall::menus::PressBackKey(); }

void Screen(const Action& a) {
  int w = 0, h = 0;
  char tail = 0;
  // The extra %c catches trailing text: "800x600" converts two fields and passes, "800x600p"
  // converts three and "800" only one, so both are refused. Each side must lie within 1 to 16384.
  if (std::sscanf(a.text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384) {
    engine::Log::Warning("[Replay] bad screen size '" + a.text + "' ignored");
    return;
  }
  engine::Device::SetScreenSize(w, h);
}

// Built on first use, so the built-in handlers are already present when the first Register call
// arrives, and registering one of their names replaces it.
std::map<std::string, Actions::Handler>& Table() {
  static std::map<std::string, Actions::Handler> table = {
      {"click", Click},    {"close_message", CloseMessage}, {"revive_offer", ReviveOffer},
      {"go_home", GoHome}, {"skip_level", SkipLevel},       {"start_play", StartPlay},
      {"screen", Screen},  {"confirm", ConfirmKey},         {"back_key", BackKey},
  };
  return table;
}

}  // namespace

void Actions::Register(const std::string& name, Handler handler) { Table()[name] = std::move(handler); }
void Actions::Unregister(const std::string& name) { Table().erase(name); }
bool Actions::Known(const std::string& name) { return Table().count(name) != 0; }

bool Actions::Run(const Action& action) {
  const auto it = Table().find(action.name);
  // An empty handler counts as unknown here, because calling an empty std::function would throw;
  // Known still reports its name as present.
  if (it == Table().end() || !it->second) {
    engine::Log::Warning("[Replay] unknown action '" + action.name + "' ignored");
    return false;
  }
  it->second(action);
  return true;
}

bool Actions::Perform(const Action& action) {
  // Noted before the handler runs, so an action performed from within a handler is noted after the
  // one that caused it. Unknown names are noted too.
  if (Recorder* recorder = Recorder::Active()) recorder->Note(action);
  return Run(action);
}

}  // namespace replay
