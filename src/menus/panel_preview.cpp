/*
 * Maps a panel name to the router call or panel method that opens it, first setting up a round for
 * the two panels that belong to one. It works on the live menu and does not close what is already
 * open, so a caller that wants a plain screen must start from one.
 */
#include "menus/panel_preview.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "menus/menu_router.h"
#include "menus/stamina_top_up.h"
#include "menus/widget_kit.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

const std::vector<std::string>& PreviewPanelNames() {
  // This list and the chain of names in OpenPanelForPreview are kept in step by hand; a new panel
  // needs an entry in both.
  static const std::vector<std::string> names = {"home", "shop",  "skins", "settings", "7day",
                                                 "hell", "topup", "pause", "gameover", "message"};
  return names;
}

bool OpenPanelForPreview(const std::string& name) {
  MenuRouter* ui = MenuRouter::Instance();
  if (!ui) {
    engine::Log::Warning("[UI] no menu in the scene to show \"" + name + "\"");
    return false;
  }
  // Nothing is opened for home: the call reports success and leaves the screen as it is.
  if (name == "home") return true;
  if (name == "shop") {
    ui->OpenShopGifts();
    return true;
  }
  if (name == "skins") {
    ui->OpenSkinPage();
    return true;
  }
  if (name == "settings") {
    if (auto* settings = ui->panels.settings.get()) settings->Open();
    return true;
  }
  if (name == "7day") {
    ui->panels.dailyRewards->Open();
    return true;
  }
  if (name == "hell") {
    ui->panels.hellMode->Open();
    return true;
  }
  if (name == "topup") {
    engine::Transform* box = ui->secondLevel ? ui->secondLevel->transform()->Find("ResourceBox") : nullptr;
    if (auto* panel = box ? box->gameObject()->GetComponent<StaminaTopUp>() : nullptr) panel->ShowType(0);
    return box != nullptr;
  }
  if (name == "pause") {
    ui->StartRound();
    ui->panels.pause->Open();
    return true;
  }
  if (name == "gameover") {
    BallController* ball = ui->ball;
    if (!ball) return false;
    ui->StartRound();
    // The round is put straight into Playing with an active ball, so that Fail is called on a ball
    // in play and not on one still waiting to start.
    BallController::roundState.state = BallController::PlayState::Playing;
    ball->isActive = true;
    ball->Fail();
    return true;
  }
  if (name == "message") {
    ui->panels.messageBox->Inform(Tr("GETSKIN"), Tr("NEW_SKIN"), nullptr);
    return true;
  }
  engine::Log::Warning("[UI] no panel \"" + name + "\" to show");
  return false;
}

}  // namespace ringfall::menus
