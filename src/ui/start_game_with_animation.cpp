/*
 * Starts a round from the menu, in normal mode or in a hell stage, and plays the move from the
 * home screen into play. StartAnimation checks that a start is allowed, sets the mode and arms the
 * animation; Update then fades the home screen and moves the camera, and at the end calls
 * UI::GamePlay. Camera following is off in between, so that the two do not fight over the
 * position.
 */
#include "ui/start_game_with_animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "round/ball_controller.h"
#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "ui/bubble_manager.h"
#include "ui/hell_stage_rules.h"
#include "ui/menu_controller.h"
#include "ui/widget_kit.h"
#include "profile/stored_keys.h"

using ringfall::round::BallController;

void startGameWithAnimation::StartAnimation(int GameMode) {
  UI* ui = UI::Instance();
  if (!ui) return;
  if (ui->panels.home && !ui->panels.home->agreed()) {
    ShowTip(ui::kit::Tr("AGREE_PRIVACY_FIRST"));
    return;
  }
  // Makes a second tap harmless while a start is under way.
  if (ui->isStartGame) return;
  if (GameMode > 0) {
    const int count = ui::HellStageCount(GameConfig::helldata());
    const int stage = ui::ClampHellStage(GameMode, count);
    // Leaves before isStartGame is set, so the player can still start another mode.
    if (stage <= 0) {
      engine::Log::Warning("[Hell] no hell stage to play");
      return;
    }
    GameMode = stage;
    ui->isStartGame = true;
    ui::kit::SetLabel(ui->stageText.get(), ui::HellStageName(stage));
    if (ui->stageText) ui->stageText->SetActive(true);
    ringfall::profile::kCrazyStat.Set(1);
    if (ui->_mc) ui->_mc->ShowHomeButton(false);
  } else {
    GameMode = 0;
    ui->isStartGame = true;
  }
  engine::Audio::PlayEffect("start");
  // Set before applyTheme, so the theme can follow the new mode.
  BaseProfile::GameMode = GameMode;
  if (UI::links.applyTheme) UI::links.applyTheme();
  if (ui->panels.hellMode) ui->panels.hellMode->Close();
  // Only a waiting round gets the animation; in any other state the mode and theme change and
  // nothing moves.
  if (BallController::roundState.state == BallController::PlayState::Waiting) {
    playing_ = true;
    played_ = false;
    t_ = 0.0f;
    cameraY_ = anim ? anim->transform()->localPosition().y : 0.0f;
    if (UI::links.cameraFollowing) UI::links.cameraFollowing(false);
  }
}

// Progress from 0 to 1: with a duration of 2, half a second gives 0.25. It is 0 before the first
// run, and a duration of 0 or less finishes at once instead of dividing by zero.
float startGameWithAnimation::normalizedTime() const {
  if (!playing_ && !played_) return 0.0f;
  return duration > 0.0f ? std::min(1.0f, t_ / duration) : 1.0f;
}

void startGameWithAnimation::Update() {
  if (!playing_) return;
  t_ += engine::Time::deltaTime;
  const float k = normalizedTime();
  if (k != 0.0f) played_ = true;
  // The home screen fades away while the camera swoops down into play.
  if (UI* ui = UI::Instance(); ui && ui->panels.home) {
    engine::GameObject* home = ui->panels.home->gameObject();
    auto* group = home->GetComponent<engine::CanvasGroup>();
    if (!group) group = home->AddComponent<engine::CanvasGroup>();
    // Back to full at the end, so the home screen is not left invisible for the next time it is
    // shown.
    group->alpha = k >= 1.0f ? 1.0f : 1.0f - k;
  }
  if (engine::GameObject* camera = anim.get()) {
    engine::Vector3 p = camera->transform()->localPosition();
    // Half a sine wave: 3 units below the start height at k 0.5, and back at that height at k 1,
    // where following takes over.
    p.y = cameraY_ - 3.0f * std::sin(k * 3.14159265f);
    camera->transform()->SetLocalPosition(p);
  }
  if (k >= 1.0f) {
    playing_ = false;
    isPlay = true;
    if (UI::links.cameraFollowing) UI::links.cameraFollowing(true);
    gameObject()->SetActive(false);
    if (UI* ui = UI::Instance()) ui->GamePlay();
  }
}
