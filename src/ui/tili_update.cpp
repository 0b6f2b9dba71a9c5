/*
 * Runs the stamina clock every frame: reads the time of the last step, asks ComputeStaminaStep
 * what is due, credits it and refreshes the two labels. The stored time is the shared state
 * between frames and sessions, and "null" there means the clock is stopped because stamina is
 * full.
 */
#include "ui/tili_update.h"

#include <algorithm>
#include <string>

#include "ball/mc.h"
#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "ui/date_time_text.h"
#include "ui/stamina_clock.h"
#include "ui/widget_kit.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kKey = "LastSpiritAddTime";
}

// After a full balance the store holds "null", so the first read below the cap starts a fresh
// interval from now.
void TiliUpdate::ReadLastAdd() {
  const std::string stored = PlayerPrefs::GetString(kKey, ui::kNullTime);
  if (stored != ui::kNullTime) {
    if (auto parsed = ui::ParseDateTime(stored)) {
      _timeLastAdd = *parsed;
      return;
    }
    engine::Log::Warning("[Stamina] stored time '" + stored + "' is unreadable; the clock starts now");
  }
  _timeLastAdd = ui::LocalNow();
  PlayerPrefs::SetString(kKey, ui::FormatDateTime(_timeLastAdd));
}

void TiliUpdate::Start() {
  ReadLastAdd();
  if (PlayerPrefs::HasKey("currentSpirit")) {
    const int stored = PlayerPrefs::GetInt("currentSpirit", -1);
    // A missing or negative stored balance leaves the profile's value alone.
    if (stored >= 0) BaseProfile::currentSpirit = stored;
  }
}

void TiliUpdate::Update() {
  const int period = GameConfig::Var(GameConfig::RespiritTime);
  const int cap = GameConfig::Var(GameConfig::SpiritMax);
  // At 1 or less the balance is read again from the store, with negative values raised to 0.
  if (BaseProfile::currentSpirit <= 1) BaseProfile::currentSpirit = std::max(0, PlayerPrefs::GetInt("currentSpirit", 0));
  const int balance = BaseProfile::currentSpirit;
  std::string label;
  if (balance < cap) {
    ReadLastAdd();
    const engine::LocalDateTime now = ui::LocalNow();
    const ui::StaminaStep step = ui::ComputeStaminaStep(balance, cap, period, ui::SecondsBetween(_timeLastAdd, now));
    label = step.label;
    if (step.grant > 0) {
      mc* ball = mc::Instance();
      // Taken before the grant, which would change the balance being tested.
      const bool waitingOnEmpty = balance == 0 && ball && !ball->isActive;
      BaseProfile::AddUserSprite(step.grant, true);
      // The new interval starts now, not at the last full period: 950 seconds at a period of 300
      // grant 3 units, and the odd 50 seconds are dropped.
      _timeLastAdd = now;
      PlayerPrefs::SetString(kKey, ui::FormatDateTime(now));
      // A ball that was idle for lack of stamina is restarted, unless a reload is already pending.
      if (waitingOnEmpty && !ball->reloadPending()) ball->Restart();
    }
  } else {
    label = "MAX";
    // Written only on the change to full, not on each frame spent there.
    if (PlayerPrefs::GetString(kKey, ui::kNullTime) != ui::kNullTime) PlayerPrefs::SetString(kKey, ui::kNullTime);
  }
  ui::kit::SetLabel(timeText.get(), label);
  if (timeText) timeText->SetActive(true);
  // Reads the profile again, since `balance` dates from before the grant.
  ui::kit::SetLabel(countText.get(), std::to_string(BaseProfile::currentSpirit));
}
