/*
 * Connects the ball, the tower and the menu of the game scene. The ball sees the tower through
 * SceneTowerAccess, and the tower sees the round through SceneRoundHooks; both look up the live
 * objects when called and use a default or do nothing when there is none. The ad state, the
 * next-level flag and the start time are static on BallController, so those hooks work without a
 * ball. BuildBallStep must run before BuildMenuStep, which needs the ball it stores.
 */
#include "scenes/round_wiring.h"

#include "ball/main_camera.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"
#include "menus/menu_router.h"
#include "menus/menu_scene.h"
#include "round/ball_controller.h"
#include "round/ball_scene.h"
#include "scenes/game_scene.h"
#include "tower/change_themes.h"
#include "tower/color_manager.h"
#include "tower/ring_geometry.h"
#include "tower/tower_controller.h"

namespace ringfall::scenes {
namespace {

using ringfall::round::BallController;

// The ball rests on the first layer's top (y 1.5) with its radius of 0.908.
constexpr float kBallStartY = 2.5f;

}  // namespace

const std::vector<engine::Ref<engine::GameObject>>& SceneTowerAccess::platforms() const {
  // The function returns a reference, so the empty list is static to outlive the call.
  static const std::vector<engine::Ref<engine::GameObject>> none;
  const ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
  return base ? base->platforms : none;
}

void SceneTowerAccess::Revive(int index) {
  if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance()) base->Revive(index);
}

bool SceneRoundHooks::adRunning() const {
  return BallController::roundState.state == BallController::PlayState::ShowingAd;
}
void SceneRoundHooks::SetPlaying() { BallController::roundState.state = BallController::PlayState::Playing; }

bool SceneRoundHooks::isActive() const {
  const BallController* ball = BallController::Instance();
  // Without a ball the round counts as active, whereas isGameStarted() then answers false.
  return ball ? ball->isActive : true;
}

void SceneRoundHooks::SetActive(bool active) {
  if (BallController* ball = BallController::Instance()) ball->isActive = active;
}

bool SceneRoundHooks::isGameStarted() const {
  const BallController* ball = BallController::Instance();
  return ball && ball->isGameStarted;
}

// Reading leaves the flag set; clearing it is the separate call below.
bool SceneRoundHooks::go2Next() const { return BallController::roundState.goToNextLevel; }
void SceneRoundHooks::ClearGo2Next() { BallController::roundState.goToNextLevel = false; }

void SceneRoundHooks::RequestStartUp() {
  // Only raises a flag on the ball's motion; the ball is not moved here.
  if (BallController* ball = BallController::Instance()) ball->motion.startKick = true;
}

void SceneRoundHooks::MarkRoundStart() { BallController::roundState.startTime = BallController::Now(); }

void SceneRoundHooks::playFrontScenceEffect() {
  if (BallController* ball = BallController::Instance()) ball->ShowFrontSceneEffect();
}

engine::Vector3 SceneRoundHooks::ballPosition() const {
  const BallController* ball = BallController::Instance();
  // With no ball the answer is its start point at y 2.5, the same one BuildBallStep() hands to the
  // ball's builder.
  return ball ? ball->transform()->position()
              : engine::Vector3{ringfall::tower::kBallX, kBallStartY, ringfall::tower::kBallZ};
}

void SceneRoundHooks::SetIsGlass(int style) {
  if (BallController* ball = BallController::Instance()) ball->glassStyle = style;
}

void SceneRoundHooks::GamePlay() {
  if (ringfall::menus::MenuRouter* menu = ringfall::menus::MenuRouter::Instance()) {
    menu->StartRound();  // marks the game started and calls TowerController.StartGame through its links
    // Falling through would start the tower a second time, because the menu's round start already
    // reaches StartGame() through the link set in BuildMenuStep().
    return;
  }
  if (BallController* ball = BallController::Instance()) ball->isGameStarted = true;
  if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance()) base->StartGame();
}

bool SceneRoundHooks::inputBlocked() const {
  const ringfall::menus::MenuRouter* menu = ringfall::menus::MenuRouter::Instance();
  if (!menu) return false;
  // An unset object counts as hidden, and so does one that is active itself but sits under an
  // inactive parent.
  const auto shown = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); };
  // Any one of three things blocks input: the menu's pause flag, a visible message box or a
  // visible shop box. The messageBox pointer is tested before gameObject() is called on it.
  return menu->paused || (menu->panels.messageBox && shown(menu->panels.messageBox->gameObject())) ||
         shown(menu->shopBox);
}

namespace {

// Without a menu or a stage label the text is dropped. The text is set before the label is
// switched on, so the label does not appear with the previous stage's words.
void ShowStageLabel(const std::string& text) {
  ringfall::menus::MenuRouter* menu = ringfall::menus::MenuRouter::Instance();
  if (!menu || !menu->stageText) return;
  if (auto* label = menu->stageText->GetComponent<engine::Text>()) label->SetText(text);
  menu->stageText->SetActive(true);
}

}  // namespace

void SceneRoundHooks::ShowStageText(const std::string& text) { ShowStageLabel(text); }

void SceneRoundHooks::ShowPlayPanels(bool hellMode) {
  BallController* ball = BallController::Instance();
  if (!ball || !ball->menu) return;
  // The two info boxes get opposite values, so one is shown as the other is hidden; the play
  // screen is shown in both modes.
  ball->menu->ShowInfoBox(!hellMode);
  ball->menu->ShowHellInfoBox(hellMode);
  ball->menu->ShowGameScence(true);
}

void SceneRoundHooks::ShowLevelLook(int gametype) {
  if (BallController* ball = BallController::Instance()) {
    for (const auto* field : {&ball->screens.scoreText, &ball->screens.levelFrom, &ball->screens.levelTo}) {
      // A field may be unset or its object may lack a Text, so both are tested before the colour
      // goes back to white.
      if (*field) {
        if (auto* label = (*field)->GetComponent<engine::Text>()) label->color = engine::Color::white();
      }
    }
  }
  // Type 1 shows the translated CHALLENGE text and type 2 the REWARDS one. Other types leave the
  // label as it is; nothing here hides it.
  if (gametype == 1 || gametype == 2) {
    ShowStageLabel(
        ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(gametype == 1 ? "CHALLENGE" : "REWARDS"));
  }
}

void SceneRoundHooks::SetCameraFollowing(bool following) {
  if (MainCamera* camera = MainCamera::Instance()) camera->isFolloving = following;
}

void BuildBallStep(GameScene& scene) {
  const ringfall::round::BallScene made = ringfall::round::BuildBallScene(
      std::make_shared<SceneTowerAccess>(), {ringfall::tower::kBallX, kBallStartY, ringfall::tower::kBallZ},
      scene.camera);
  // Without a ball scene.ball stays null and the tower gets no hooks from here; the menu step then
  // does nothing either.
  if (!made.ball) return;
  // The callback can outlive the colour manager, so it holds a Ref, which reads null once the
  // object is gone, instead of a raw pointer.
  engine::Ref<ringfall::tower::ColorManager> colors = scene.colors;
  made.ball->onGreyTintOff = [colors] {
    if (ringfall::tower::ColorManager* c = colors.get()) c->ApplyRestingBallColour();
  };
  // The theme is read when the question is asked, because it can change after the scene is built.
  // No chosen theme counts as no plate material.
  made.ball->themeHasPlateMaterial = [] {
    const ringfall::tower::Theme* theme = ringfall::tower::ChangeThemes::m_chooseTheme();
    return theme && theme->m_Panzi;
  };
  scene.ball = made.ball;
  // Ownership of the hooks passes to the tower controller. They hold no scene pointers, so they
  // need nothing from this GameScene afterwards.
  if (scene.base) scene.base->SetHooks(std::make_unique<SceneRoundHooks>());
}

void BuildMenuStep(GameScene& scene) {
  if (!scene.ball) return;
  ringfall::menus::MenuRouter* menu = ringfall::menus::BuildMenuScene(*scene.ball, scene.camera);
  scene.menu = menu;
  // The menu's swipe hint is the one the first play shows.
  if (menu && scene.base && menu->panels.round && menu->panels.round->swipeHint) {
    // The tower's own hint object goes first, because once the field is overwritten nothing here
    // could reach it to destroy it.
    if (scene.base->m_Beginer_RightLeft) engine::Object::Destroy(scene.base->m_Beginer_RightLeft.get());
    scene.base->m_Beginer_RightLeft = menu->panels.round->swipeHint;
  }
  // The links are static and can outlast this scene, so they look objects up at call time or hold
  // a Ref rather than capture pointers from this build.
  ringfall::menus::MenuRouter::links.startGame = [] {
    if (ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance()) base->StartGame();
  };
  engine::Ref<ringfall::tower::ColorManager> colors = scene.colors;
  ringfall::menus::MenuRouter::links.applyTheme = [colors] {
    if (ringfall::tower::ColorManager* c = colors.get()) c->ChangeThemes();
  };
  ringfall::menus::MenuRouter::links.cameraFollowing = [](bool following) {
    if (MainCamera* camera = MainCamera::Instance()) camera->isFolloving = following;
  };
}

}  // namespace ringfall::scenes
