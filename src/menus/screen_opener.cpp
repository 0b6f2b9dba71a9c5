/*
 * Steers the game to one named screen over several frames and then reports it done. Update waits
 * for the menu, calls Step until that returns true, then waits for panel motion and fades to end.
 * Menu screens open in a single Step. Round screens go through stages kept in stage_: start a
 * round, wait until it is playing, then fail or win it if the name asks for that.
 */
#include "menus/screen_opener.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/screen_fade.h"
#include "menus/gift_shop.h"
#include "menus/gift_shop_rules.h"
#include "menus/menu_router.h"
#include "menus/round_start_animation.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

// True means the request was passed on, not that a round has begun; Step finds that out through
// Playing().
bool StartRound(int hellStage) {
  MenuRouter* menu = MenuRouter::Instance();
  RoundStartAnimation* animation = menu ? OnStage(menu->roundStart) : nullptr;
  if (!animation) return false;
  animation->StartAnimation(hellStage);
  return true;
}

// The Playing state alone is not enough: the ball must exist and be active too.
bool Playing() {
  BallController* ball = BallController::Instance();
  return ball && BallController::roundState.state == BallController::PlayState::Playing && ball->isActive;
}

}  // namespace

const std::vector<std::string>& ScreenNames() {
  static const std::vector<std::string> names{"home",        "play",     "gameover", "finish",   "shop",
                                              "skins",       "settings", "hell",     "hellplay", "daily",
                                              "leaderboard", "privacy",  "free",     "vip"};
  return names;
}

void ScreenOpener::Update() {
  if (done_) return;
  // The scene's first frames settle the menu before anything opens.
  if (++frames_ < 3 || !MenuRouter::Instance()) return;
  // Step is not called again once it has returned true, so a panel is not opened twice.
  if (!opened_) opened_ = Step();
  // Opened once its panels have arrived (closed ones gone) and the scene is out of its fade.
  done_ = opened_ && !engine::PanelMotion::AnyArriving() && !engine::PanelMotion::AnyLeaving() &&
          !engine::ScreenFade::AnyFading();
  // About 20 seconds at 60 frames a second. Giving up also sets done_, so a caller waiting on
  // done() is released.
  if (frames_ > 1200 && !done_) {
    engine::Log::Warning("[Screen] '" + screen + "' could not be opened");
    done_ = true;
  }
}

bool ScreenOpener::Step() {
  // Relies on Update having checked that the router exists.
  MenuRouter& ui = *MenuRouter::Instance();
  const bool round = screen == "play" || screen == "gameover" || screen == "finish" || screen == "hellplay";
  // "home" matches no branch below and opens nothing, yet still counts as opened.
  if (!round) {
    if (screen == "shop" || screen == "free") {
      ui.OpenShopGifts();
      auto* shop = ui.shopBox ? ui.shopBox->GetComponent<ShopPanel>() : nullptr;
      if (shop && screen == "free") shop->ShowShop(kVideoBundles);
    } else if (screen == "vip") {
      ui.panels.vip->Open();
    } else if (screen == "skins") {
      ui.OpenSkinPage();
    } else if (screen == "settings") {
      if (auto* settings = ui.panels.settings.get()) settings->Open();
    } else if (screen == "hell") {
      ui.panels.hellMode->Open();
    } else if (screen == "daily") {
      ui.panels.dailyRewards->Open();
    } else if (screen == "leaderboard") {
      ui.panels.records->Open();
    } else if (screen == "privacy") {
      ui.panels.privacy->Open();
    }
    return true;
  }
  if (stage_ == 0) {
    // While the start animation is not available this fails and is tried again on the next frame.
    if (!StartRound(screen == "hellplay" ? 1 : 0)) return false;
    stage_ = 1;
    return false;
  }
  BallController* ball = BallController::Instance();
  if (stage_ == 2) {
    // The win sequence shows the finish screen a moment later (or first the new-skin offer).
    auto shown = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); };
    return shown(ball->screens.finish) || shown(ball->screens.newSkin);
  }
  // Also proves that the ball exists, so Fail and Win can be called on it.
  if (!Playing()) return false;
  if (screen == "gameover") ball->Fail();
  if (screen == "finish") {
    ball->Win();
    // Stage 2 keeps the following frames from calling Win again while the finish screen is on its
    // way.
    stage_ = 2;
    return false;
  }
  return true;
}

}  // namespace ringfall::menus
