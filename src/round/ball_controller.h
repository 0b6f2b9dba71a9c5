#pragma once
// BallController: the one component on the ball of the game scene, wiring
// the round's parts: the ball's motion (BallMotion: drag, kicks), the
// power-ups (PowerUps), the round's screens (RoundScreensView) and the round
// state kept across scene loads (RoundState). Its own code reacts to contacts
// with layer segments, passes and smashes layers and keeps the score
// (ball_controller_contact.cpp, ball_controller_layers.cpp), ends rounds and
// moves between them (ball_controller_round.cpp: fail, revive, win, next
// level, restart, going home), unlocks skins in play, spawns effects and
// runs the development variant resets; ball_controller.cpp has the frame.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ball/ball_motion.h"
#include "ball/red_packet_trigger.h"
#include "ball/relax_game_type.h"
#include "ball/tower_access.h"
#include "engine/core/clock.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "platform/singleton_manager.h"
#include "round/power_ups.h"
#include "round/round_screens.h"
#include "round/round_screens_view.h"
#include "round/round_services.h"
#include "round/round_state.h"

namespace engine {
struct Material;
class Rigidbody;
class Collider;
struct Collision;
}  // namespace engine
class MainCamera;

namespace ringfall::round {

// A skin effect slot: a template to instantiate (splats, decal, win and
// break effects) or an object switched on and off in place (dash trails,
// revive shield). Empty when neither is set.
struct SkinEffectSlot {
  std::string templateName;
  engine::Ref<engine::GameObject> object;
  bool empty() const { return templateName.empty() && !object; }
};

class BallController : public ringfall::platform::SingletonManager<BallController> {
 public:
  using PlayState = ringfall::round::PlayState;

  // Skin effect slot numbers.
  enum Slot {
    kSplat = 0,
    kBigSplat = 1,
    kChargingTrail = 2,
    kChargedTrail = 3,
    kDecal = 4,
    kEndEffect = 5,
    kReviveShield = 6,
    kFinishEffect = 7,
    kGlassBurst = 8,
    kSlotCount = 9,
  };

  BallController();
  ~BallController() override;

  // --- Instance fields that carry behaviour.
  int unlockedSkin = -1;
  ball::RedPacketTrigger cashRewardTrigger;  // isNeedCheckRedPacket
  ball::BallMotion motion;
  int layersFallen = 0;
  engine::Ref<engine::GameObject> landingParticles, glowParticles;
  engine::Ref<engine::GameObject> touchedSegment;
  int scoreNow = 3;
  ringfall::round::RoundScreens screens;
  std::string passSplashTemplate;  // template
  int sessionsCount = 0;
  std::vector<engine::Ref<engine::GameObject>> decorations;  // decoration track
  std::vector<int> decorationPrices;
  int decorationLevel = 0;
  int decorationCurrency = 0;
  engine::Ref<engine::GameObject> smashParticles, flashParticles;
  engine::Ref<engine::GameObject> passSound, splashSound, deathSound, coinSound, diamondSound, crownSound, winSound,
      glassBreakSound, breakSound, fireworksSound;
  // Sounds of moments the scene's own list has none for: the charge reached,
  // a revive, the boost and flash pickups, the finish screen.
  engine::Ref<engine::GameObject> chargeSound, reviveSound, boostSound, flashSound, finishSound;
  // The win's confetti, shown above every screen (has Confetti).
  engine::Ref<engine::GameObject> confetti;
  int currentLayerIndex = 0;
  bool isActive = true;
  int scoreInRow = 1;
  engine::Ref<engine::GameObject> canvas;
  std::vector<SkinEffectSlot> skinEffectSlots;
  bool isGameStarted = false;
  RelaxGameType variant = RELAX_GAME_NORMAL;
  engine::Ref<engine::GameObject> sceneEffectLayer, ballEffectLayer, brokenPieceLayer;
  std::vector<std::string> sceneEffectTemplates, endSceneEffectTemplates, randomSceneEffectTemplates;  // templates
  std::vector<engine::Ref<engine::GameObject>> frontSceneEffects, backSceneEffects;
  engine::Ref<engine::GameObject> animator;
  engine::Ref<engine::GameObject> batParticles, fireworksParticles;
  std::array<std::string, RELAX_GAME_TYPE_MAX> variantNames;
  std::string flyingIconTemplate;  // template of IconFlightAlongCurve
  int glassStyle = 0;
  float restartButtonDelay = 1.0f;
  // Ball scale when alive; the revive restores it.
  float ballScale = 1.816f;
  // The start of play from the home screen (the menu's GamePlay).
  std::function<void()> startRound;
  // The theme colour manager's grey tint switch (ColorManager::ApplyRestingBallColour).
  std::function<void()> onGreyTintOff;
  // The chosen theme has a plate material: smashed layers keep their materials.
  std::function<bool()> themeHasPlateMaterial;
  std::shared_ptr<engine::Material> smashedMaterial;  // given to the segments of a smashed layer

  // --- Outside parts, set by the scene (defaults stand in).
  std::shared_ptr<ITowerAccess> tower;
  std::shared_ptr<IRoundMenu> menu;
  std::shared_ptr<IRoundAds> ads;
  std::shared_ptr<ICashCheck> cash;

  // --- The round, kept across scene loads (a restart or the next level
  // builds a new controller on the same round).
  static inline ringfall::round::RoundState roundState;
  // The variant reset operations exist only in development runs (--dev).
  static inline bool devTools = false;

  // --- Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // --- Ball and layers.
  int LevelNumber() const;  // current level + 1
  bool Charged() const;     // scoreInRow > 3 L
  int LayerCount() const;
  engine::GameObject* Layer(int index) const;
  engine::GameObject* CurrentLayer() const { return Layer(currentLayerIndex); }
  engine::Rigidbody* Body() const;
  float CurrentLayerDrag() const;  // Lerp(startDrag, finalDrag, progress)
  bool SlotActive(int slot) const;
  void SetSlotActive(int slot, bool active);
  void ShowHomeButton(bool shown);

  void PassLayer();
  void SmashCurrentLayer(engine::GameObject* platform, bool isBounce);
  void BreakLayer(engine::GameObject* layer, bool force);
  void BreakCurrentLayer();
  void AddDepth();

  // --- Round flow.
  void Fail();
  // A revive will happen now: normal mode, the ball dead.
  bool CanRevive() const;
  void Revive();
  void Win();
  void NextLevel();
  void Next();
  void NextStage();
  void Restart();
  void GoHome();
  void ShowFinishScreen(bool shown);
  void ShowNewSkinPopup(bool shown);
  void OnNewSkinAccepted();
  void OnNewSkinDeclined();
  void CountTowardsInterstitial();
  void LevelUp();
  void AddMoney(int money);
  void ShowDecorations();
  // A reload (restart or next stage) is on its way; further taps are ignored.
  bool ReloadPending() const { return reloadPending_; }

  // --- Power-ups and pickups (Boost, Flash, the pumpkin, the bat form).
  PowerUps powerUps{*this};

  // --- Skin unlocks in play.
  int UnlockEarnedSkin();
  void AddSkinPiece(int id);

  // --- Effects.
  void ShakeCamera(float level, float time);
  void PlaySkinEffect(int id, bool followBall);
  void PlaySceneEffect(int id, bool followBall);
  void PlaySceneEndEffect();
  void ShowFrontSceneEffect();
  void ShowBackSceneEffect();
  void PlayRandomSceneEffect();

  // --- Profile setter used across the game.
  static bool SetStoredInt(const std::string& name, int value);

  // --- Variants (development aids).
  void StartBase();
  void StartWorld();
  void StartShort();
  void StartAnimations();

  // Seconds of the round clock now.
  static double Now();
  // Back to the round before any round (tests, a fresh run).
  static void ResetRoundState();

 private:
  engine::Task BreakLayerRoutine(engine::Ref<engine::GameObject> layer, bool force);
  engine::Task WinSequence();
  engine::Task RestartRoutine();
  engine::Task NextStageRoutine();
  void StartVariant(int index);
  void LeaveDecal(engine::GameObject& segment);
  void PlayBreakEffects();
  void EndRound(bool win);
  void MarkBroken(engine::GameObject* layer, bool& firstTime);
  void CollectPickups(engine::GameObject& layer);
  void ShowSkinHint();

  bool Alive() const { return roundState.state == PlayState::Playing && isActive; }

  std::vector<engine::ObjectId> brokenLayers_;  // layers whose break has begun
  bool fellBelowFinish_ = false;
  bool hellBestTaken_ = false;
  int hellBestBefore_ = 0;
  bool reloadPending_ = false;
  int hellTextsShown_ = -1;
  int hellTextsCount_ = -1;
  ringfall::round::RoundScreensView view_{screens};
};

}  // namespace ringfall::round
