/*
 * Runs the stamina clock each frame: it reads the stored time of the last step, asks
 * ComputeStaminaStep what is due, pays it out and refreshes the labels. The stored time is
 * kNullTime while stamina is full, which marks a stopped clock.
 */
#include "menus/stamina_countdown.h"

#include <algorithm>
#include <string>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "menus/date_time_text.h"
#include "menus/stamina_clock.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {
constexpr const ringfall::profile::StringKey& kKey = ringfall::profile::kLastStaminaTime;
}

void StaminaCountdown::ReadLastAdd() {
  const std::string stored = kKey.Get();
  if (stored != ringfall::menus::kNullTime) {
    if (auto parsed = ringfall::menus::ParseDateTime(stored)) {
      _timeLastAdd = *parsed;
      return;
    }
    engine::Log::Warning("[Stamina] stored time '" + stored + "' is unreadable; the clock starts now");
  }
  // Also the normal start of the clock: the first frame below the cap finds kNullTime and begins a
  // full interval now.
  _timeLastAdd = ringfall::menus::LocalNow();
  kKey.Set(ringfall::menus::FormatDateTime(_timeLastAdd));
}

void StaminaCountdown::Start() {
  ReadLastAdd();
  if (ringfall::profile::kStamina.Has()) {
    const int stored = ringfall::profile::kStamina.Get(-1);
    // A negative stored value is ignored and the profile keeps its own.
    if (stored >= 0) ringfall::profile::Current().stamina = stored;
  }
}

void StaminaCountdown::Update() {
  const int period = GameConfig::Var(GameConfig::RespiritTime);
  const int cap = GameConfig::Var(GameConfig::SpiritMax);
  // At 1 or less the stored count replaces the profile's, with negatives raised to 0.
  if (ringfall::profile::Current().stamina <= 1)
    ringfall::profile::Current().stamina = std::max(0, ringfall::profile::kStamina.Get());
  const int balance = ringfall::profile::Current().stamina;
  std::string label;
  if (balance < cap) {
    ReadLastAdd();
    const engine::LocalDateTime now = ringfall::menus::LocalNow();
    const ringfall::menus::StaminaStep step = ringfall::menus::ComputeStaminaStep(
        balance, cap, period, ringfall::menus::SecondsBetween(_timeLastAdd, now));
    label = step.label;
    if (step.grant > 0) {
      BallController* ball = BallController::Instance();
      const bool waitingOnEmpty = balance == 0 && ball && !ball->isActive;
      ringfall::profile::Current().AddStamina(step.grant, true);
      // The next interval starts now, so seconds beyond whole periods are not carried over: 650 at
      // a period of 300 pay 2 units and drop 50.
      _timeLastAdd = now;
      kKey.Set(ringfall::menus::FormatDateTime(now));
      // Restarts a round that was stuck on empty stamina, unless a reload is already on its way.
      if (waitingOnEmpty && !ball->ReloadPending()) ball->Restart();
    }
  } else {
    label = "MAX";
    // Compared first, so the key is not written again on each frame at the cap.
    if (kKey.Get() != ringfall::menus::kNullTime) kKey.Set(ringfall::menus::kNullTime);
  }
  ringfall::menus::SetLabel(timeText.get(), label);
  if (timeText) timeText->SetActive(true);
  ringfall::menus::SetLabel(countText.get(), std::to_string(ringfall::profile::Current().stamina));
}

}  // namespace ringfall::menus
