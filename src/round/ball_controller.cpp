#include "round/ball_controller.h"

#include <chrono>
#include <string>

#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/hell_progress.h"
#include "ball/perf_marks.h"
#include "data/base_profile.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "i18n/language_localization_manager.h"
#include "profile/stored_keys.h"
#include "round/ball_scene.h"

namespace ringfall::round {

BallController::BallController() {
  for (size_t i = 0; i < versionNames.size(); ++i) versionNames[i] = kVersionNames[i];
  skinEffectList.resize(kSlotCount);
}

BallController::~BallController() = default;

double BallController::Now() { return static_cast<double>(engine::Time::clock().UnixSeconds()); }

void BallController::ResetRoundState() { roundState = ringfall::round::RoundState{}; }

int BallController::L() const { return BaseProfile::currentLevel + 1; }

bool BallController::charged() const { return scoreInRow > 3 * L(); }

int BallController::layerCount() const { return tower ? static_cast<int>(tower->platforms().size()) : 0; }

engine::GameObject* BallController::layer(int index) const {
  if (!tower || index < 0 || index >= layerCount()) return nullptr;
  return tower->platforms()[static_cast<size_t>(index)].get();
}

engine::Rigidbody* BallController::body() const { return GetComponent<engine::Rigidbody>(); }

float BallController::LayerDragNow() const { return motion.LayerDragAt(currentPlayformId, layerCount()); }

bool BallController::slotActive(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(skinEffectList.size())) return false;
  engine::GameObject* go = skinEffectList[static_cast<size_t>(slot)].object.get();
  return go && go->activeSelf();
}

void BallController::SetSlotActive(int slot, bool active) {
  if (slot < 0 || slot >= static_cast<int>(skinEffectList.size())) return;
  engine::GameObject* go = skinEffectList[static_cast<size_t>(slot)].object.get();
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void BallController::isShowGoHomeButton(bool shown) { view_.ShowHomeButton(shown); }

bool BallController::setPrefs(const std::string& name, int value) { return BaseProfile::setPrefs(name, value); }

void BallController::Awake() {
  gameId = RELAX_GAME_NORMAL;
  ballfx::StopParticles(wBatEffect.get());
  ballfx::StopParticles(wFireworks.get());
  if (!motion.material) motion.material = std::make_shared<engine::PhysicMaterial>();
  motion.material->bounceCombine = engine::PhysicMaterialCombine::Maximum;
  if (!menu) menu = std::make_shared<IRoundMenu>();
  if (!ads) ads = std::make_shared<IRoundAds>();
  if (!cash) cash = std::make_shared<ICashCheck>();
}

void BallController::Start() {
  menu->ClearStartRequest();
  BaseProfile::LoadSkinData();
  currentObjectLevel = ringfall::profile::kCurrentObjectLevel.Get();
  // The decoration currency is stored by AddMoney; read it back so it lasts.
  if (ringfall::profile::kCurrency.Has()) currency = ringfall::profile::kCurrency.Get(currency);
  ShowDecorations();
  isShowGoHomeButton(false);
  currentPlatform.reset();
  view_.SetBestAtStart(ringfall::profile::kBestScore.Get());
  view_.ShowBest(roundState.score);
  view_.ShowLevels(BaseProfile::currentLevel);
  // No game-services account on this platform.
  static bool signedIn = false;
  if (!signedIn) {
    signedIn = true;
    engine::Log::Info("Authentication finished: False");
  }
}

void BallController::Update() {
  const bool timed = static_cast<bool>(ball::PerfMarks::end);
  const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  if (ball::PerfMarks::start) ball::PerfMarks::start("mc");

  const float dt = engine::Time::deltaTime;
  motion.CountFall(dt);
  view_.ShowHeader(scoreNow, roundState.score);

  const int count = layerCount();
  if (BaseProfile::GameMode != 0) {
    if (!hellBestTaken_ && roundState.state == PlayState::Playing) {
      hellBestTaken_ = true;
      hellBestBefore_ = BaseProfile::getHellData(BaseProfile::GameMode);
    }
    if (currentPlayformId != hellTextsShown_ || count != hellTextsCount_) {  // new texts only when they change
      hellTextsShown_ = currentPlayformId;
      hellTextsCount_ = count;
      menu->SetHellTexts(std::to_string(currentPlayformId), LanguageLocalizationManager::GetInstance()->GetString(
                                                                      "HELL_LAYERS_LEFT", std::to_string(count - 1 - currentPlayformId)));
    }
    if (currentPlayformId > 0 && count > 1) {
      const int percent = ball::HellPercent(currentPlayformId, count);
      if (BaseProfile::getHellData(BaseProfile::GameMode) < percent) BaseProfile::setHellData(BaseProfile::GameMode, percent);
    }
  }

  motion.ApplyDrag(body(), dt, LayerDragNow());

  if (engine::GameObject* current = currentLayer()) {
    if (transform()->position().y < current->transform()->position().y) PassLayer();
  }

  const bool shieldOn = slotActive(_ReviveEffect);
  if ((!shieldOn && !motion.flashing() && charged()) || isInBoost) {
    SetSlotActive(_bigChongCi, true);
  } else {
    if (onGreyOff) onGreyOff();
    if (psGlow && psGlow->activeSelf()) psGlow->SetActive(false);
    SetSlotActive(_bigChongCi, false);
  }
  SetSlotActive(_littleChongCi,
                !shieldOn && !motion.flashing() && !slotActive(_bigChongCi) && scoreInRow > 2 * L());

  motion.SetBouncy(scoreNow != 0);

  if (timed) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ball::PerfMarks::end("mc", ms);
  }
}

void BallController::LateUpdate() { motion.ApplyKicks(body()); }

}  // namespace ringfall::round
