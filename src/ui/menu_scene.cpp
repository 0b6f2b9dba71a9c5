/*
 * Assembles the whole menu on two canvases and connects it to the ball. The lower canvas holds the
 * home screen, the round overlay and the revive offer; the upper one holds the panels that cover
 * them. Construction order matters: the icon list and home panel are used by later panels, and
 * motion is added once the panels exist. Awake calls are held back until the build scope ends, so
 * components find their fields already set.
 */
#include "ui/menu_scene.h"

#include <memory>
#include <string>

#include "round/ball_controller.h"
#include "round/round_hud.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/screen_fade.h"
#include "ball/round_motion.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/menu_controller.h"
#include "ui/menu_round_link.h"
#include "ui/menu_scene_parts.h"
#include "ui/menu_templates.h"
#include "ui/records_panels.h"
#include "ui/seven_day.h"
#include "ui/skin_looks.h"
#include "ui/skin_models.h"
#include "ui/start_game_with_animation.h"
#include "ui/tili_update.h"
#include "ui/widget_kit.h"

using ringfall::round::BallController;
using ringfall::round::RoundHud;

namespace ui {
namespace {

// Every panel over the screen arrives with motion and a sound; the revive
// offer waits out the moment of the death like the game-over screen.
void GiveMotion(UI& ui, engine::GameObject* panels, engine::GameObject* second) {
  // The second-level box is itself a child of panels. It is skipped in the first pass, and its
  // children, the shop and the top-up panel, are handled in the second.
  for (engine::GameObject* host : {panels, second}) {
    for (int i = 0; i < host->transform()->childCount(); ++i) {
      engine::GameObject* panel = host->transform()->GetChild(i)->gameObject();
      if (panel == second || panel->name() == "BubbleManager") continue;
      // A panel that already has a motion component keeps it with its own settings.
      if (!panel->GetComponent<engine::PanelMotion>()) panel->AddComponent<engine::PanelMotion>();
    }
  }
  // The revive offer hangs on the lower canvas, so the loop above never reaches it.
  if (engine::GameObject* revive = ui.panels.revive ? ui.panels.revive->gameObject() : nullptr) {
    auto* motion = revive->AddComponent<engine::PanelMotion>();
    motion->delay = ball::kDeathHoldSeconds;
    motion->duration = ball::kDeathScreenFadeSeconds;
  }
}

}  // namespace

void RegisterMenuTemplates() { templates::Register(); }

// Builds the menu for one ball and returns its controller. The controller keeps a plain pointer to
// the ball and does not own it, so the ball has to live as long as the menu uses it.
UI* BuildMenuScene(BallController& ball, engine::GameObject* camera) {
  RegisterMenuTemplates();
  // The language is set before anything is built, because labels receive their translated text as
  // they are created.
  ApplyStoredLanguage();
  engine::BuildScope build;  // Awake runs once every field is set

  engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas");
  engine::RectTransform::Of(*canvas);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
  canvas->AddComponent<engine::CanvasScaler>();
  UI* ui = canvas->AddComponent<UI>();
  ui->_mc = &ball;
  // The default icon must go in first, so that skin 0 lands at index 1 and each later skin at its
  // id plus one.
  ui->icons.push_back("icon_gift");
  for (int id = 0; id < kSkinCount; ++id) ui->icons.push_back(SkinIconName(id));
  ui->click = engine::GameObject::Create("click", canvas->transform());
  ui->click->AddComponent<engine::AudioSource>("click");
  engine::Button::pressSound = "click";

  // The ball's frame duties move to the menu controller.
  if (ball.canvas) {
    if (auto* hud = ball.canvas->GetComponent<RoundHud>()) hud->SetEnabled(false);
  }
  // From here on the ball reaches the menu through this link.
  ball.menu = std::make_shared<UiRoundMenu>();
  BuildSkinModels(ball);

  engine::GameObject* daily = engine::GameObject::Create("Daily", canvas->transform());
  daily->AddComponent<Activity7dayConfig>();
  daily->AddComponent<M_7dayShowCheck>();

  // The home panel has to exist before the VIP panel below, which is given its vip member.
  ui->panels.home = BuildHomePanel(canvas);
  ui->stageText =
      kit::Label("stageText", canvas, {900.0f, 66.0f}, {0.0f, 375.0f}, "", 52, kit::colors::kGold)->gameObject();
  ui->stageText->SetActive(false);
  ui->panels.round = BuildRoundOverlay(canvas, ball);
  ui->panels.revive = BuildRevivePanel(canvas);

  // The panels that cover the screen draw over the cash-reward buttons too.
  engine::GameObject* panels = engine::GameObject::Create("MenuPanels");
  engine::RectTransform::Of(*panels);
  panels->AddComponent<engine::Canvas>()->sortingOrder = kPanelsSortingOrder;
  panels->AddComponent<engine::CanvasScaler>();
  ui->panelCanvas = panels;
  engine::GameObject* second = kit::Fill("secondFuncBox", panels);
  ui->secondFuncBox = second;
  parts::BuildShop(*ui, second);
  parts::BuildTopUp(*ui, second);
  // A reference, not a copy, so the assignments below fill the controller's own panel set.
  MenuPanels& built = ui->panels;
  built.hellMode = BuildHellModePanel(panels);
  built.dailyRewards = BuildDailyRewardsPanel(panels);
  built.settings = BuildSettingsPanel(panels);
  built.records = BuildRecordsPanel(panels);
  built.privacy = BuildPrivacyPanel(panels);
  built.pause = BuildPausePanel(panels);
  built.skinProgress = BuildSkinProgressPanel(panels);
  built.skinTrial = BuildNotice(panels, "skinChanceBox", "SKIN_TRIAL");
  built.swipeInfo = BuildNotice(panels, "skillInfoBox", "SWIPE_TO_TURN");
  built.adWait = BuildAdWait(panels);
  built.vip = BuildVipPanel(panels, ui->panels.home->vip);
  built.messageBox = BuildMessageBox(panels);
  // Handed over only after the loop above has completed the icon list.
  built.messageBox->icons = ui->icons;
  // Added after the message box and the other panels, so that tips come last in this canvas.
  parts::BuildBubble(panels);
  ui->MM = kit::Fill("MM", canvas, false);

  engine::GameObject* start = engine::GameObject::Create("mainstart", canvas->transform());
  // The home screen's start handler finds this object by the name "mainstart"; the animation it
  // starts is given the camera.
  start->AddComponent<startGameWithAnimation>()->anim = camera;

  parts::LayoutRoundScreens(ball);
  // This walks the existing children, so a panel added to either host after this call gets no
  // motion.
  GiveMotion(*ui, panels, second);
  // Every load (the home screen, the next level, a restart) comes up out of dark.
  engine::ScreenFade::Create();
  return ui;
}

}  // namespace ui
