#pragma once
// What the tower controller asks of the ball controller `BallController`, the
// menu controller `UI` and the camera `MainCamera`, which are built after the
// tower. The ball's code implements IRoundHooks over those components and
// installs it with TowerController::SetHooks (scenes/round_wiring.h); until
// then (tests, a scene without a ball) LocalRoundHooks keeps the same state in
// plain fields.

#include <string>

#include "engine/math/vector3.h"
#include "tower/ring_geometry.h"

namespace ringfall::tower {

class IRoundHooks {
 public:
  virtual ~IRoundHooks() = default;

  // Ball controller.
  virtual bool adRunning() const = 0;  // the round's state is ShowingAd
  virtual void SetPlaying() = 0;       // the round's state becomes Playing
  virtual bool isActive() const = 0;   // BallController::isActive: the ball is alive
  virtual void SetActive(bool active) = 0;
  virtual bool isGameStarted() const = 0;  // BallController::isGameStarted
  virtual bool go2Next() const = 0;        // the round goes on to the next level
  virtual void ClearGo2Next() = 0;
  virtual void RequestStartUp() = 0;                 // the ball hops at the start of play
  virtual void MarkRoundStart() = 0;                 // the round clock starts now
  virtual void playFrontScenceEffect() = 0;          // BallController::ShowFrontSceneEffect()
  virtual engine::Vector3 ballPosition() const = 0;  // the ball's world position
  virtual void SetIsGlass(int style) = 0;            // BallController::glassStyle, set by the theme switcher

  // Menu controller.
  virtual void GamePlay() = 0;  // UI.GamePlay(): leads to TowerController::StartGame()
  // UI.isPause, or its messagebox or ShopBox shown.
  virtual bool inputBlocked() const = 0;
  virtual void ShowStageText(const std::string& text) = 0;  // stageText shown with `text`
  // InfoBox in normal mode or HelInfoBox in hell mode (the other hidden), and gameScence.
  virtual void ShowPlayPanels(bool hellMode) = 0;
  // The home screen's level look after the profile load (level texts white;
  // stageText "CHALLENGE" for type 1, "REWARDS" for type 2).
  virtual void ShowLevelLook(int gametype) = 0;

  // Camera.
  virtual void SetCameraFollowing(bool following) = 0;  // MainCamera.isFolloving
};

// The round's state in fields, for a scene without ball, menu and camera.
// GamePlay() marks the game started and starts the tower controller's level.
class LocalRoundHooks : public IRoundHooks {
 public:
  bool adRunning() const override { return ad; }
  void SetPlaying() override { playing = true; }
  bool isActive() const override { return active; }
  void SetActive(bool value) override { active = value; }
  bool isGameStarted() const override { return gameStarted; }
  bool go2Next() const override { return next; }
  void ClearGo2Next() override { next = false; }
  void RequestStartUp() override { ++startUpRequests; }
  void MarkRoundStart() override { ++roundStarts; }
  void playFrontScenceEffect() override { ++frontEffects; }
  engine::Vector3 ballPosition() const override { return ball; }
  void SetIsGlass(int style) override { isGlass = style; }
  void GamePlay() override;
  bool inputBlocked() const override { return blocked; }
  void ShowStageText(const std::string& text) override { stageText = text; }
  void ShowPlayPanels(bool hellMode) override { playPanels = hellMode ? "HelInfoBox" : "InfoBox"; }
  void ShowLevelLook(int gametype) override { levelLookType = gametype; }
  void SetCameraFollowing(bool following) override { cameraFollowing = following; }

  bool playing = false;
  bool ad = false;
  bool active = true;
  bool gameStarted = false;
  bool next = false;
  bool blocked = false;
  engine::Vector3 ball{ringfall::tower::kBallX, 3.0f, ringfall::tower::kBallZ};
  int isGlass = 0;
  int startUpRequests = 0;
  int roundStarts = 0;
  int frontEffects = 0;
  int gamePlays = 0;
  int levelLookType = -1;
  std::string stageText;
  std::string playPanels;
  bool cameraFollowing = false;
};

}  // namespace ringfall::tower
