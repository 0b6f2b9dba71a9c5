#pragma once
// Ties the ball controller and the menu to the tower in the game scene: the
// tower seen through the ball's ITowerAccess, IRoundHooks over the scene's
// ball controller `BallController`, menu controller `UI` and camera `MainCamera`, and the
// menu's links back to the tower. Without a menu in the scene, GamePlay()
// marks the game started and starts the level itself.

#include <memory>

#include "ball/tower_access.h"
#include "tower/round_hooks.h"

namespace ringfall::scenes {

struct GameScene;

class SceneTowerAccess : public ITowerAccess {
 public:
  const std::vector<engine::Ref<engine::GameObject>>& platforms() const override;
  void Revive(int index) override;
};

class SceneRoundHooks : public ringfall::tower::IRoundHooks {
 public:
  bool adRunning() const override;
  void SetPlaying() override;
  bool isActive() const override;
  void SetActive(bool active) override;
  bool isGameStarted() const override;
  bool go2Next() const override;
  void ClearGo2Next() override;
  void RequestStartUp() override;
  void MarkRoundStart() override;
  void playFrontScenceEffect() override;
  engine::Vector3 ballPosition() const override;
  void SetIsGlass(int style) override;
  void GamePlay() override;
  bool inputBlocked() const override;
  void ShowStageText(const std::string& text) override;
  void ShowPlayPanels(bool hellMode) override;
  void ShowLevelLook(int gametype) override;
  void SetCameraFollowing(bool following) override;
};

// The scene step "ball": the ball, its screens and the camera controller on
// the scene's camera, wired to the tower, the theme and the palette.
void BuildBallStep(GameScene& scene);
// The scene step "menu": the menu controller and its panels for the ball,
// with its links to the tower controller, the colour manager and the camera.
void BuildMenuStep(GameScene& scene);

}  // namespace ringfall::scenes
