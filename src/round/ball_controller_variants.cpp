// The variant reset operations: development aids that wipe the store,
// record a cohort name and reload the scene as on a fresh install.
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// The profile statics back to a fresh install's, keeping the scene's hooks.
void ResetProfileKeepingHooks() {
  // The copies must be taken before RestoreDefaults and written back after it, or the callbacks
  // the scene installed would not carry over. The two halves mirror each other: another hook to be
  // kept needs a line in both.
  auto decorationCurrency = ringfall::profile::Current().onCurrencyChanged;
  auto tickets = ringfall::profile::Current().onHellTicketsChanged;
  auto look = ringfall::profile::Current().onLevelLook;
  auto skins = ringfall::profile::Current().onSkinDataChanged;
  auto model = ringfall::profile::Current().showSkinModel;
  auto spiritMax = ringfall::profile::Current().staminaMaxProvider;
  auto levelTable = ringfall::profile::Current().levelTableInt;
  ringfall::profile::Current().RestoreDefaults();
  ringfall::profile::Current().onCurrencyChanged = decorationCurrency;
  ringfall::profile::Current().onHellTicketsChanged = tickets;
  ringfall::profile::Current().onLevelLook = look;
  ringfall::profile::Current().onSkinDataChanged = skins;
  ringfall::profile::Current().showSkinModel = model;
  ringfall::profile::Current().staminaMaxProvider = spiritMax;
  ringfall::profile::Current().levelTableInt = levelTable;
}

}  // namespace

// Wipes the store and restarts as the cohort at index, which must be a valid position in
// variantNames. Without devTools it only logs a warning and leaves the progress alone.
void BallController::StartVariant(int index) {
  if (!devTools) {
    engine::Log::Warning("[mc] variant resets erase all progress; they need --dev");
    return;
  }
  engine::PlayerPrefs::DeleteAll();
  // Written after DeleteAll, which would otherwise erase the cohort name along with the rest of
  // the store.
  ringfall::profile::kCohort.Set(variantNames[static_cast<size_t>(index)]);
  ResetRoundState();
  ResetProfileKeepingHooks();
  // The reload comes last, so the scene starts from the wiped store and the reset round and
  // profile state.
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void BallController::StartBase() { StartVariant(RELAX_GAME_NORMAL); }
void BallController::StartWorld() { StartVariant(RELAX_GAME_WORLD); }
void BallController::StartShort() { StartVariant(RELAX_GAME_SHORT); }
void BallController::StartAnimations() { StartVariant(RELAX_GAME_ANIM); }

}  // namespace ringfall::round
