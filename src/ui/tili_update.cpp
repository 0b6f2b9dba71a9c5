/*
 * Refills stamina over time. Start loads the saved balance; below the cap, each Update passes the
 * seconds since the stored time to ComputeStaminaStep, credits the grant and moves the stored time
 * to now. At the cap the stored time becomes kNullTime, so the next drop below it starts a fresh
 * wait.
 */
#include "ui/tili_update.h"

#include <algorithm>
#include <string>

#include "round/ball_controller.h"
#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "ui/date_time_text.h"
#include "ui/stamina_clock.h"
#include "ui/widget_kit.h"
#include "profile/stored_keys.h"

using ringfall::round::BallController;

namespace {
constexpr const ringfall::profile::StringKey& kKey = ringfall::profile::kLastStaminaTime;
}

// A null or unreadable time is replaced by the current one and saved, so the next read finds it
// and the wait does not start over each frame.
void TiliUpdate::ReadLastAdd() {
  const std::string stored = kKey.Get();
  if (stored != ui::kNullTime) {
    if (auto parsed = ui::ParseDateTime(stored)) {
      _timeLastAdd = *parsed;
      return;
    }
    engine::Log::Warning("[Stamina] stored time '" + stored + "' is unreadable; the clock starts now");
  }
  _timeLastAdd = ui::LocalNow();
  kKey.Set(ui::FormatDateTime(_timeLastAdd));
}

void TiliUpdate::Start() {
  ReadLastAdd();
  if (ringfall::profile::kStamina.Has()) {
    const int stored = ringfall::profile::kStamina.Get(-1);
    if (stored >= 0) BaseProfile::currentSpirit = stored;
  }
}

void TiliUpdate::Update() {
  const int period = GameConfig::Var(GameConfig::RespiritTime);
  const int cap = GameConfig::Var(GameConfig::SpiritMax);
  if (BaseProfile::currentSpirit <= 1) BaseProfile::currentSpirit = std::max(0, ringfall::profile::kStamina.Get());
  const int balance = BaseProfile::currentSpirit;
  std::string label;
  if (balance < cap) {
    ReadLastAdd();
    const engine::LocalDateTime now = ui::LocalNow();
    const ui::StaminaStep step = ui::ComputeStaminaStep(balance, cap, period, ui::SecondsBetween(_timeLastAdd, now));
    label = step.label;
    if (step.grant > 0) {
      BallController* ball = BallController::Instance();
      // Worked out before the grant, from the old balance: only a refill from 0 with an inactive
      // ball may restart the round.
      const bool waitingOnEmpty = balance == 0 && ball && !ball->isActive;
      BaseProfile::AddUserSprite(step.grant, true);
      _timeLastAdd = now;
      kKey.Set(ui::FormatDateTime(now));
      if (waitingOnEmpty && !ball->ReloadPending()) ball->Restart();
    }
  } else {
    label = "MAX";
    // Comparing first avoids a write on every frame at the cap.
    if (kKey.Get() != ui::kNullTime) kKey.Set(ui::kNullTime);
  }
  ui::kit::SetLabel(timeText.get(), label);
  if (timeText) timeText->SetActive(true);
  ui::kit::SetLabel(countText.get(), std::to_string(BaseProfile::currentSpirit));
}
