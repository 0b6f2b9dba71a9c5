/*
 * Lets the ball and the tower work together through two adapters. BaseTowerAccess gives the ball
 * the platforms and the revive call, while BallRoundHooks gives the tower the round's state and
 * actions; both look up the live objects when called and fall back to a default or no action.
 * BuildBallStep installs both while the scene is built. GamePlay() starts a round directly, and
 * stage text goes to the log.
 */
#include "tower/ball_link.h"

#include "ball/ball_scene.h"
#include "ball/main_camera.h"
#include "ball/mc.h"
#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "tower/base.h"
#include "tower/change_themes.h"
#include "tower/color_manager.h"
#include "tower/game_scene.h"
#include "tower/ring_geometry.h"

namespace tower {
namespace {

// The ball rests on the first layer's top (y 1.5) with its radius of 0.908.
constexpr float kBallStartY = 2.5f;

}  // namespace

const std::vector<engine::Ref<engine::GameObject>>& BaseTowerAccess::platforms() const {
  // Static because a reference is returned; a local list would be gone before the caller read it.
  static const std::vector<engine::Ref<engine::GameObject>> none;
  const Base* base = Base::Instance();
  return base ? base->platforms : none;
}

void BaseTowerAccess::Revive(int index) {
  if (Base* base = Base::Instance()) base->Revive(index);
}

bool BallRoundHooks::adRunning() const { return mc::stat == mc::ADING; }
void BallRoundHooks::SetPlaying() { mc::stat = mc::PLAYING; }

bool BallRoundHooks::isActive() const {
  const mc* ball = mc::Instance();
  // Defaults to true, so a tower without a ball is not taken for an inactive round.
  return ball ? ball->isActive : true;
}

void BallRoundHooks::SetActive(bool active) {
  if (mc* ball = mc::Instance()) ball->isActive = active;
}

bool BallRoundHooks::isGameStarted() const {
  const mc* ball = mc::Instance();
  return ball && ball->isGameStarted;
}

bool BallRoundHooks::go2Next() const { return mc::go2Next; }
void BallRoundHooks::ClearGo2Next() { mc::go2Next = false; }

void BallRoundHooks::RequestStartUp() {
  if (mc* ball = mc::Instance()) ball->setStartUp = true;
}

void BallRoundHooks::MarkRoundStart() { mc::startTime = mc::Now(); }

void BallRoundHooks::playFrontScenceEffect() {
  if (mc* ball = mc::Instance()) ball->playFrontScenceEffect();
}

engine::Vector3 BallRoundHooks::ballPosition() const {
  const mc* ball = mc::Instance();
  // With no ball, the point where BuildBallStep() would place it stands in.
  return ball ? ball->transform()->position() : engine::Vector3{kBallX, kBallStartY, kBallZ};
}

void BallRoundHooks::SetIsGlass(int style) {
  if (mc* ball = mc::Instance()) ball->isGlass = style;
}

void BallRoundHooks::GamePlay() {
  // The flag is set before StartGame(), so whatever that call runs already sees the game as
  // started.
  if (mc* ball = mc::Instance()) ball->isGameStarted = true;
  if (Base* base = Base::Instance()) base->StartGame();
}

bool BallRoundHooks::inputBlocked() const {
  const mc* ball = mc::Instance();
  // Only the message box of the ball's menu blocks input; without a ball or a menu the answer is
  // false.
  return ball && ball->menu && ball->menu->messageboxShown();
}

void BallRoundHooks::ShowStageText(const std::string& text) { engine::Log::Info("[Base] stage " + text); }

void BallRoundHooks::ShowPlayPanels(bool hellMode) {
  mc* ball = mc::Instance();
  if (!ball || !ball->menu) return;
  // Opposite values go to the two info boxes, so switching mode hides one as it shows the other.
  ball->menu->ShowInfoBox(!hellMode);
  ball->menu->ShowHellInfoBox(hellMode);
  ball->menu->ShowGameScence(true);
}

// The stage label is the menu's; the ball's level texts keep their colour.
void BallRoundHooks::ShowLevelLook(int gametype) { (void)gametype; }

void BallRoundHooks::SetCameraFollowing(bool following) {
  if (MainCamera* camera = MainCamera::Instance()) camera->isFolloving = following;
}

void BuildBallStep(GameScene& scene) {
  const ball::BallScene made = ball::BuildBallScene(std::make_shared<BaseTowerAccess>(),
                                                    {kBallX, kBallStartY, kBallZ}, scene.camera);
  // With no ball made, scene.ball and the tower's hooks are left as they were.
  if (!made.ball) return;
  // Captured as a Ref so that a callback arriving after the colour manager is destroyed finds null
  // and does nothing.
  engine::Ref<colorManager> colors = scene.colors;
  made.ball->onGreyOff = [colors] {
    if (colorManager* c = colors.get()) c->HuiseOff();
  };
  made.ball->themeHasPlateMaterial = [] {
    // Looked up at each call, so a later theme change is seen without setting the callback again.
    const Theme* theme = ChangeThemes::m_chooseTheme();
    return theme && theme->m_Panzi;
  };
  scene.ball = made.ball;
  if (scene.base) scene.base->SetHooks(std::make_unique<BallRoundHooks>());
}

}  // namespace tower
