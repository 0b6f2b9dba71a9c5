#pragma once
// BallController: the ball controller, the one component on the ball of the game scene.
// It owns the ball's motion (drag, bounce kicks), reacts to contacts with
// layer segments and pickups, passes and smashes layers and keeps the score,
// ends rounds (fail, revive, win, next level, restart, going home), runs the
// power-ups and the pumpkin draw, spawns effects, and holds the round state
// that other parts read. Its implementation is split by concern:
// BallController.cpp (start, frame, after-frame), mc_contact.cpp, mc_layers.cpp,
// mc_round.cpp, mc_powerups.cpp, mc_effects.cpp, mc_variants.cpp.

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
    _littlePot = 0,
    _largePot = 1,
    _littleChongCi = 2,
    _bigChongCi = 3,
    _GloalColor = 4,
    _EndEffect = 5,
    _ReviveEffect = 6,
    _FinishEffect = 7,
    _BoomEffect = 8,
    kSlotCount = 9,
  };

  BallController();
  ~BallController() override;

  // --- Instance fields that carry behaviour.
  int currSkin = -1;
  ball::RedPacketTrigger redPacket;  // isNeedCheckRedPacket
  ball::BallMotion motion;
  bool isBat = false;
  int diaoluoCount = 0;
  engine::Ref<engine::GameObject> psSplash, psGlow;
  engine::Ref<engine::GameObject> currentPlatform;
  int scoreNow = 3;
  ringfall::round::RoundScreens screens;
  std::string psPickup;  // template
  int sessionsCount = 0;
  std::vector<engine::Ref<engine::GameObject>> objects;  // decoration track
  std::vector<int> currencyList;
  int currentObjectLevel = 0;
  int currency = 0;
  engine::Ref<engine::GameObject> extraSplash, psFlash;
  engine::Ref<engine::GameObject> pass, splash, death, gold, diamond, crown, openg, gbreak, sbreak, fireworks;
  // Sounds of moments the scene's own list has none for: the charge reached,
  // a revive, the boost and flash pickups, the finish screen.
  engine::Ref<engine::GameObject> chargeSound, reviveSound, boostSound, flashSound, finishSound;
  // The win's confetti, shown above every screen (has Confetti).
  engine::Ref<engine::GameObject> confetti;
  int currentPlayformId = 0;
  bool isActive = true;
  int scoreInRow = 1;
  engine::Ref<engine::GameObject> canvas;
  std::vector<SkinEffectSlot> skinEffectList;
  bool isGameStarted = false;
  bool isInBoost = false;
  RelaxGameType gameId = RELAX_GAME_NORMAL;
  engine::Ref<engine::GameObject> wEffM, wEffS, wPlatforms;
  std::vector<std::string> wScenceEffect, endScenceEffect, randomScenceEffect;  // templates
  std::vector<engine::Ref<engine::GameObject>> frontScenceEffect, backScenceEffect;
  engine::Ref<engine::GameObject> animator;
  engine::Ref<engine::GameObject> wBatEffect, wFireworks;
  std::array<std::string, RELAX_GAME_TYPE_MAX> versionNames;
  std::string flyingIcon;  // template of PicMoveByCruve
  int isGlass = 0;
  float restartBTNTime = 1.0f;
  // Ball scale when alive; the revive restores it.
  float ballScale = 1.816f;
  // The start of play from the home screen (the menu's GamePlay).
  std::function<void()> startRound;
  // The theme colour manager's grey tint switch (colorSchemen.HuiseOff).
  std::function<void()> onGreyOff;
  // The chosen theme has a plate material: smashed layers keep their materials.
  std::function<bool()> themeHasPlateMaterial;
  std::shared_ptr<engine::Material> mcMat;  // given to the segments of a smashed layer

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
  int L() const;                // current level + 1
  bool charged() const;         // scoreInRow > 3 L
  int layerCount() const;
  engine::GameObject* layer(int index) const;
  engine::GameObject* currentLayer() const { return layer(currentPlayformId); }
  engine::Rigidbody* body() const;
  float LayerDragNow() const;   // Lerp(startDrag, finalDrag, progress)
  bool slotActive(int slot) const;
  void SetSlotActive(int slot, bool active);
  void isShowGoHomeButton(bool shown);

  void PassLayer();
  void ForceDestroy(engine::GameObject* platform, bool isBounce);
  void destroyLayerRoutine(engine::GameObject* layer, bool force);
  void destroyCurrent();
  void addDepth();

  // --- Round flow.
  void Fail();
  // A revive will happen now: normal mode, the ball dead.
  bool canRevive() const;
  void Revive();
  void Win();
  void NextLevel();
  void Next();
  void NextStage();
  void Restart();
  void GoHome();
  void IsShowFinishMenu(bool shown);
  void isShowNewSkin(bool shown);
  void OnShowSkinAgreeClick();
  void OnShowSkinCancelClick();
  void PlayCPAD();
  void LevelUp();
  void AddMoney(int money);
  void ShowDecorations();
  // A reload (restart or next stage) is on its way; further taps are ignored.
  bool reloadPending() const { return reloadPending_; }

  // --- Power-ups and pickups.
  void HandlePickup(engine::Collider& pickup);
  void Boost();
  void Flash();
  void FlashDone();
  void pumpin();
  void picMove(const std::string& strName);
  void ToBatMan();
  void ToDracula();
  int checkSkin();
  void getSkinMarerial(int id);

  // --- Effects.
  void mcshark(float level, float time);
  void OnPlaySkinEffect(int id, bool followBall);
  void OnPlayScenceEffect(int id, bool followBall);
  void playScenceEndEffect();
  void playFrontScenceEffect();
  void playBackScenceEffect();
  void playRandomScenceEffect();

  // --- Profile setter used across the game.
  static bool setPrefs(const std::string& name, int value);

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
  engine::Task boostRoutine();
  engine::Task breakLayer(engine::Ref<engine::GameObject> layer, bool force);
  engine::Task winSequence();
  engine::Task restartRoutine();
  engine::Task nextStageRoutine();
  void StartVariant(int index);
  void LeaveDecal(engine::GameObject& segment);
  void PlayBreakEffects();
  void EndRound(bool win);
  void MarkBroken(engine::GameObject* layer, bool& firstTime);
  void CollectPickups(engine::GameObject& layer);
  void ShowSkinHint();

  bool alive() const { return roundState.state == PlayState::Playing && isActive; }
  void FlushPickups();

  std::vector<engine::ObjectId> brokenLayers_;  // layers whose break has begun
  std::vector<engine::Ref<engine::Collider>> pendingPickups_;  // met during a smash
  std::vector<engine::ObjectId> takenPickups_;
  int deferDepth_ = 0;  // inside a contact or a smash: pickups wait
  bool fellBelowFinish_ = false;
  bool hellBestTaken_ = false;
  int hellBestBefore_ = 0;
  bool reloadPending_ = false;
  engine::TaskHandle boostTask_;
  int hellTextsShown_ = -1;
  int hellTextsCount_ = -1;
  ringfall::round::RoundScreensView view_{screens};
};

}  // namespace ringfall::round
