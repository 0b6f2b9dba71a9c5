/*
 * Runs the ball's setup and its frame. Awake fills in the outside parts the scene left unset,
 * which Start and Update then call without a null check. Update counts the fall, refreshes the
 * texts, applies drag, passes a layer once the ball is below it and then picks the trails;
 * LateUpdate applies the kicks. The round state is static and outlives a controller, while the
 * layer index and the scoreInRow streak belong to the instance.
 */
#include "round/ball_controller.h"

#include <chrono>
#include <string>

#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/hell_progress.h"
#include "ball/perf_marks.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "i18n/language_localization_manager.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_scene.h"

namespace ringfall::round {

BallController::BallController() {
  for (size_t i = 0; i < variantNames.size(); ++i) variantNames[i] = kVersionNames[i];
  // Gives every slot number an empty entry before a skin hands over its own.
  skinEffectSlots.resize(kSlotCount);
}

BallController::~BallController() = default;

double BallController::Now() { return static_cast<double>(engine::Time::clock().UnixSeconds()); }

void BallController::ResetRoundState() { roundState = ringfall::round::RoundState{}; }

int BallController::LevelNumber() const { return ringfall::profile::Current().level + 1; }

// The bound is strict: at level number 2 a streak of 6 is not charged, 7 is.
bool BallController::Charged() const { return scoreInRow > 3 * LevelNumber(); }

int BallController::LayerCount() const { return tower ? static_cast<int>(tower->platforms().size()) : 0; }

// Null without a tower or outside its layers, so callers must check. The range test comes before
// the cast, which would turn a negative index into a huge one.
engine::GameObject* BallController::Layer(int index) const {
  if (!tower || index < 0 || index >= LayerCount()) return nullptr;
  return tower->platforms()[static_cast<size_t>(index)].get();
}

engine::Rigidbody* BallController::Body() const { return GetComponent<engine::Rigidbody>(); }

float BallController::CurrentLayerDrag() const { return motion.LayerDragAt(currentLayerIndex, LayerCount()); }

// False as well for a slot that holds only a template name, since it has no object to switch.
bool BallController::SlotActive(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(skinEffectSlots.size())) return false;
  engine::GameObject* go = skinEffectSlots[static_cast<size_t>(slot)].object.get();
  return go && go->activeSelf();
}

void BallController::SetSlotActive(int slot, bool active) {
  if (slot < 0 || slot >= static_cast<int>(skinEffectSlots.size())) return;
  engine::GameObject* go = skinEffectSlots[static_cast<size_t>(slot)].object.get();
  // Update calls this every frame, so SetActive is reached only when the state really changes.
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void BallController::ShowHomeButton(bool shown) { view_.ShowHomeButton(shown); }

bool BallController::SetStoredInt(const std::string& name, int value) {
  return ringfall::profile::Current().Set(name, value);
}

void BallController::Awake() {
  variant = RELAX_GAME_NORMAL;
  ballfx::StopParticles(batParticles.get());
  ballfx::StopParticles(fireworksParticles.get());
  // A material, menu, ads or cash part that is already set is kept; the defaults only fill gaps.
  if (!motion.material) motion.material = std::make_shared<engine::PhysicMaterial>();
  motion.material->bounceCombine = engine::PhysicMaterialCombine::Maximum;
  if (!menu) menu = std::make_shared<IRoundMenu>();
  if (!ads) ads = std::make_shared<IRoundAds>();
  if (!cash) cash = std::make_shared<ICashCheck>();
}

void BallController::Start() {
  menu->ClearStartRequest();
  ringfall::profile::Current().LoadSkins();
  decorationLevel = ringfall::profile::kCurrentObjectLevel.Get();
  // The decoration currency is stored by AddMoney; read it back so it lasts.
  if (ringfall::profile::kCurrency.Has()) decorationCurrency = ringfall::profile::kCurrency.Get(decorationCurrency);
  ShowDecorations();
  ShowHomeButton(false);
  touchedSegment.reset();
  // The stored best goes to the view before ShowBest, which is handed just the running score. That
  // score can be above zero here, because the round state survives a scene load.
  view_.SetBestAtStart(ringfall::profile::kBestScore.Get());
  view_.ShowBest(roundState.score);
  view_.ShowLevels(ringfall::profile::Current().level);
  // No game-services account on this platform.
  static bool signedIn = false;
  // Start runs again for each new controller; the static flag keeps this line to one per process.
  if (!signedIn) {
    signedIn = true;
    engine::Log::Info("Authentication finished: False");
  }
}

void BallController::Update() {
  // The clock is read only when an end hook is set to receive the duration.
  const bool timed = static_cast<bool>(ball::PerfMarks::end);
  const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  if (ball::PerfMarks::start) ball::PerfMarks::start("mc");

  const float dt = engine::Time::deltaTime;
  motion.CountFall(dt);
  view_.ShowHeader(scoreNow, roundState.score);

  const int count = LayerCount();
  if (ringfall::profile::Current().hellStage != 0) {
    // Taken once per controller, on the first playing frame and ahead of the SetHellRecord below,
    // so it holds the record from before this attempt raised it.
    if (!hellBestTaken_ && roundState.state == PlayState::Playing) {
      hellBestTaken_ = true;
      hellBestBefore_ = ringfall::profile::Current().HellRecord(ringfall::profile::Current().hellStage);
    }
    if (currentLayerIndex != hellTextsShown_ || count != hellTextsCount_) {  // new texts only when they change
      hellTextsShown_ = currentLayerIndex;
      hellTextsCount_ = count;
      // The second text counts the layers below the current one: with 30 layers and index 12 it
      // shows 17.
      menu->SetHellTexts(std::to_string(currentLayerIndex),
                         ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(
                             "HELL_LAYERS_LEFT", std::to_string(count - 1 - currentLayerIndex)));
    }
    if (currentLayerIndex > 0 && count > 1) {
      const int percent = ball::HellPercent(currentLayerIndex, count);
      // The record only rises; a lower percentage leaves it alone.
      if (ringfall::profile::Current().HellRecord(ringfall::profile::Current().hellStage) < percent)
        ringfall::profile::Current().SetHellRecord(ringfall::profile::Current().hellStage, percent);
    }
  }

  motion.ApplyDrag(Body(), dt, CurrentLayerDrag());

  // Null once the index is outside the tower, which skips the check. PassLayer is called from here
  // at most once a frame.
  if (engine::GameObject* current = CurrentLayer()) {
    if (transform()->position().y < current->transform()->position().y) PassLayer();
  }

  const bool shieldOn = SlotActive(kReviveShield);
  // A boost shows the charged trail whatever the streak, even under the shield or while flashing.
  if ((!shieldOn && !motion.flashing() && Charged()) || powerUps.inBoost) {
    SetSlotActive(kChargedTrail, true);
  } else {
    // Reached on every frame without the charged trail, so the handler must bear being called
    // repeatedly.
    if (onGreyTintOff) onGreyTintOff();
    if (glowParticles && glowParticles->activeSelf()) glowParticles->SetActive(false);
    SetSlotActive(kChargedTrail, false);
  }
  // Reads the charged slot just set above, so this must come after it and the two trails do not
  // show together. At level number 4 a streak of 9 to 12 shows the charging trail, and 13 the
  // charged one.
  SetSlotActive(kChargingTrail,
                !shieldOn && !motion.flashing() && !SlotActive(kChargedTrail) && scoreInRow > 2 * LevelNumber());

  motion.SetBouncy(scoreNow != 0);

  // Closes the "mc" span opened at the top; an early return added in between would leave it open.
  if (timed) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ball::PerfMarks::end("mc", ms);
  }
}

void BallController::LateUpdate() { motion.ApplyKicks(Body()); }

}  // namespace ringfall::round
