/*
 * Builds the menu's canvases and panels for one ball, joins the two and returns the router. Cell
 * templates and the stored language come first, then a BuildScope holds back Awake while the
 * router's fields are filled. Home, round overlay and revive offer go on the menu canvas, the
 * full-screen panels on a second canvas above it. Layout and motion come near the end because they
 * work on finished panels.
 */
#include "menus/menu_scene.h"

#include <memory>
#include <string>

#include "ball/round_motion.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_fade.h"
#include "engine/ui/text.h"
#include "menus/daily_rewards.h"
#include "menus/menu_round_link.h"
#include "menus/menu_router.h"
#include "menus/menu_scene_parts.h"
#include "menus/menu_templates.h"
#include "menus/records_panels.h"
#include "menus/round_start_animation.h"
#include "menus/skin_looks.h"
#include "menus/skin_models.h"
#include "menus/stamina_countdown.h"
#include "menus/widget_kit.h"
#include "round/ball_controller.h"
#include "round/round_hud.h"

namespace ringfall::menus {

using ringfall::round::BallController;
using ringfall::round::RoundHud;

namespace {

// Every panel over the screen arrives with motion and a sound; the revive
// offer waits out the moment of the death like the game-over screen.
void GiveMotion(MenuRouter& ui, engine::GameObject* panels, engine::GameObject* second) {
  for (engine::GameObject* host : {panels, second}) {
    for (int i = 0; i < host->transform()->childCount(); ++i) {
      engine::GameObject* panel = host->transform()->GetChild(i)->gameObject();
      // The second-level host is itself a child of the panels canvas. It is skipped because its
      // pages, reached in the second pass, each get their own motion.
      if (panel == second || panel->name() == "BubbleManager") continue;
      // A panel whose builder already added a PanelMotion keeps it and gets no second one.
      if (!panel->GetComponent<engine::PanelMotion>()) panel->AddComponent<engine::PanelMotion>();
    }
  }
  // The revive panel is built on the menu canvas, outside both hosts, so the loop above does not
  // reach it.
  if (engine::GameObject* revive = ui.panels.revive ? ui.panels.revive->gameObject() : nullptr) {
    auto* motion = revive->AddComponent<engine::PanelMotion>();
    motion->delay = ball::kDeathHoldSeconds;
    motion->duration = ball::kDeathScreenFadeSeconds;
  }
}

}  // namespace

void RegisterMenuTemplates() { RegisterCellTemplates(); }

MenuRouter* BuildMenuScene(BallController& ball, engine::GameObject* camera) {
  RegisterMenuTemplates();
  // Runs before any label is built, so texts looked up during the build use the stored language.
  ApplyStoredLanguage();
  engine::BuildScope build;  // Awake runs once every field is set

  engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas");
  engine::RectTransform::Of(*canvas);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
  canvas->AddComponent<engine::CanvasScaler>();
  MenuRouter* ui = canvas->AddComponent<MenuRouter>();
  ui->ball = &ball;
  ui->icons.push_back("icon_gift");
  // Puts skin id at index id + 1 behind the gift icon: skin 0 lands at 1 and skin 4 at 5.
  // RoundMenuLink::icon reads the list by this index.
  for (int id = 0; id < kSkinCount; ++id) ui->icons.push_back(SkinIconName(id));
  ui->clickSound = engine::GameObject::Create("click", canvas->transform());
  ui->clickSound->AddComponent<engine::AudioSource>("click");
  // A static setting, shared by all buttons instead of being set on each.
  engine::Button::pressSound = "click";

  // The ball's frame duties move to the menu controller.
  if (ball.canvas) {
    // MenuRouter::Update now drives the progress bar and the restart-button delay, so the HUD
    // component must not run beside it.
    if (auto* hud = ball.canvas->GetComponent<RoundHud>()) hud->SetEnabled(false);
  }
  // The link finds the router by itself through Instance(), so it needs no pointer here.
  ball.menu = std::make_shared<RoundMenuLink>();
  BuildSkinModels(ball);

  engine::GameObject* daily = engine::GameObject::Create("Daily", canvas->transform());
  daily->AddComponent<DailyRewardTable>();
  daily->AddComponent<DailyLoginCheck>();

  ui->panels.home = BuildHomePanel(canvas);
  ui->stageText = Label("stageText", canvas, {900.0f, 66.0f}, {0.0f, 375.0f}, "", 52, kGold)->gameObject();
  ui->stageText->SetActive(false);
  ui->panels.round = BuildRoundOverlay(canvas, ball);
  ui->panels.revive = BuildRevivePanel(canvas);

  // The panels that cover the screen draw over the cash-reward buttons too.
  engine::GameObject* panels = engine::GameObject::Create("MenuPanels");
  engine::RectTransform::Of(*panels);
  panels->AddComponent<engine::Canvas>()->sortingOrder = kPanelsSortingOrder;
  panels->AddComponent<engine::CanvasScaler>();
  // Awake sets the scale mode of this canvas too, so the field must be filled before the
  // BuildScope ends.
  ui->panelCanvas = panels;
  // First child of the panels canvas, so the panels built later draw over the shop and top-up
  // pages.
  engine::GameObject* second = Fill("secondFuncBox", panels);
  ui->secondLevel = second;
  BuildShop(*ui, second);
  BuildTopUp(*ui, second);
  // A reference, so the assignments below land in the router itself.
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
  // Needs the home panel's vip member, so BuildHomePanel has to come earlier.
  built.vip = BuildVipPanel(panels, ui->panels.home->vip);
  built.messageBox = BuildMessageBox(panels);
  // Handed over after the loop above has filled the list.
  built.messageBox->icons = ui->icons;
  BuildBubble(panels);
  ui->startMask = Fill("MM", canvas, false);

  engine::GameObject* start = engine::GameObject::Create("mainstart", canvas->transform());
  ui->roundStart = start->AddComponent<RoundStartAnimation>();
  ui->roundStart->anim = camera;

  LayoutRoundScreens(ball);
  // Motion is given only to panels that exist by now; one added to the hosts after this call would
  // get none.
  GiveMotion(*ui, panels, second);
  // Every load (the home screen, the next level, a restart) comes up out of dark.
  engine::ScreenFade::Create();
  return ui;
}

}  // namespace ringfall::menus
