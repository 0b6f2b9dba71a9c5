// The variant reset operations: development aids that wipe the store,
// record a cohort name and reload the scene as on a fresh install.
#include "data/base_profile.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// The profile statics back to a fresh install's, keeping the scene's hooks.
void ResetProfileKeepingHooks() {
  auto decorationCurrency = BaseProfile::onCurrencyChanged;
  auto tickets = BaseProfile::onHellTicketsChanged;
  auto look = BaseProfile::onLevelLook;
  auto skins = BaseProfile::onSkinDataChanged;
  auto model = BaseProfile::showSkinModel;
  auto spiritMax = BaseProfile::spiritMaxProvider;
  auto levelTable = BaseProfile::levelTableInt;
  BaseProfile::RestoreDefaults();
  BaseProfile::onCurrencyChanged = decorationCurrency;
  BaseProfile::onHellTicketsChanged = tickets;
  BaseProfile::onLevelLook = look;
  BaseProfile::onSkinDataChanged = skins;
  BaseProfile::showSkinModel = model;
  BaseProfile::spiritMaxProvider = spiritMax;
  BaseProfile::levelTableInt = levelTable;
}

}  // namespace

void BallController::StartVariant(int index) {
  if (!devTools) {
    engine::Log::Warning("[mc] variant resets erase all progress; they need --dev");
    return;
  }
  engine::PlayerPrefs::DeleteAll();
  ringfall::profile::kCohort.Set(variantNames[static_cast<size_t>(index)]);
  ResetRoundState();
  ResetProfileKeepingHooks();
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void BallController::StartBase() { StartVariant(RELAX_GAME_NORMAL); }
void BallController::StartWorld() { StartVariant(RELAX_GAME_WORLD); }
void BallController::StartShort() { StartVariant(RELAX_GAME_SHORT); }
void BallController::StartAnimations() { StartVariant(RELAX_GAME_ANIM); }

}  // namespace ringfall::round
