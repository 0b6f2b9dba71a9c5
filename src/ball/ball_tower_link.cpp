/*
 * Joins the ball to the tower controller in both directions. The registered step builds the ball
 * scene with an adapter through which mc reads and revives platforms, then gives Base the hooks
 * through which it reads and sets the ball's state. Both sides look their target up at each call,
 * so either may be gone. A round starts through StartPlay, from the start button or from the
 * GamePlay hook.
 */
#include "ball/ball_tower_link.h"

#include <memory>

#include "ball/ball_scene.h"
#include "ball/main_camera.h"
#include "ball/mc.h"
#include "engine/scene/scene.h"
#include "tower/base.h"
#include "tower/game_scene.h"
#include "tower/ring_geometry.h"
#include "tower/round_hooks.h"

namespace ball {
namespace {

// Holds a Ref, not a raw pointer, and checks it at each use: once Base is gone, platforms reads
// empty and Revive does nothing.
class BaseTowerAccess final : public ITowerAccess {
 public:
  explicit BaseTowerAccess(Base* base) : base_(base) {}
  const std::vector<engine::Ref<engine::GameObject>>& platforms() const override {
    // The method returns a reference, so the empty result must outlive the call.
    static const std::vector<engine::Ref<engine::GameObject>> none;
    Base* base = base_.get();
    return base ? base->platforms : none;
  }
  void Revive(int index) override {
    if (Base* base = base_.get()) base->Revive(index);
  }

 private:
  engine::Ref<Base> base_;
};

// What the tower controller asks of the ball, the menu and the camera.
class BallRoundHooks final : public IRoundHooks {
 public:
  // The two enums are converted by number, so their values must stay in step. stat is static in mc
  // and can be read without a ball.
  userstat stat() const override { return static_cast<userstat>(mc::stat); }
  void SetStat(userstat s) override { mc::stat = static_cast<mc::userstat>(s); }
  bool isActive() const override {
    mc* ball = mc::Instance();
    return ball && ball->isActive;
  }
  void SetActive(bool active) override {
    if (mc* ball = mc::Instance()) ball->isActive = active;
  }
  bool isGameStarted() const override {
    mc* ball = mc::Instance();
    return ball && ball->isGameStarted;
  }
  bool go2Next() const override { return mc::go2Next; }
  void ClearGo2Next() override { mc::go2Next = false; }
  void RequestStartUp() override {
    if (mc* ball = mc::Instance()) ball->setStartUp = true;
  }
  void MarkRoundStart() override { mc::startTime = mc::Now(); }
  void playFrontScenceEffect() override {
    if (mc* ball = mc::Instance()) ball->playFrontScenceEffect();
  }
  engine::Vector3 ballPosition() const override {
    mc* ball = mc::Instance();
    return ball ? ball->transform()->position() : engine::Vector3{tower::kBallX, 0.0f, tower::kBallZ};
  }
  void SetIsGlass(int style) override {
    if (mc* ball = mc::Instance()) ball->isGlass = style;
  }
  void GamePlay() override { StartPlay(); }
  bool inputBlocked() const override { return false; }
  void ShowStageText(const std::string& text) override { (void)text; }
  void ShowPlayPanels(bool hellMode) override {
    mc* ball = mc::Instance();
    if (!ball || !ball->menu) return;
    ball->menu->ShowInfoBox(!hellMode);
    ball->menu->ShowHellInfoBox(hellMode);
    ball->menu->ShowGameScence(true);
  }
  void ShowLevelLook(int gametype) override { (void)gametype; }
  void SetCameraFollowing(bool following) override {
    if (MainCamera* camera = MainCamera::Instance()) camera->isFolloving = following;
  }
};

}  // namespace

// Does nothing without a ball or Base, or when the game has already started. The flag is set
// before StartGame so that hooks called from inside it see a started game, and a nested call
// returns at once.
void StartPlay() {
  mc* ball = mc::Instance();
  Base* base = Base::Instance();
  if (!ball || !base || ball->isGameStarted) return;
  ball->isGameStarted = true;
  base->StartGame();
}

void RegisterBallSceneStep() {
  tower::AddGameSceneStep("ball", [](tower::GameScene& scene) {
    // Without platforms the height counts from 0.
    float top = 0.0f;
    if (scene.base && !scene.base->platforms.empty() && scene.base->platforms.front()) {
      top = scene.base->platforms.front()->transform()->position().y;
    }
    // The scaled radius, 0.908, is part of the sum: with the top platform at y = 0 the ball's
    // centre starts at 8.408.
    const engine::Vector3 start{tower::kBallX, top + 1.5f + kBallScale * 0.5f + 6.0f, tower::kBallZ};
    BallScene ballScene = BuildBallScene(std::make_shared<BaseTowerAccess>(scene.base), start, scene.camera);
    if (scene.base) scene.base->SetHooks(std::make_unique<BallRoundHooks>());
    // Set once the ball exists; until then the start button's click is ignored.
    ballScene.ball->startRound = [] { StartPlay(); };
  });
}

}  // namespace ball
