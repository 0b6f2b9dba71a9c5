/*
 * Takes a start request, plays a short camera dip while the home screen fades, then hands over to
 * the router. StartAnimation checks the request, stores the chosen stage in the profile and arms
 * the timer; Update advances it per frame and calls MenuRouter's StartRound at the end. The
 * router's roundStarting flag blocks further requests and is not cleared here.
 */
#include "menus/round_start_animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/game_config.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "menus/hell_stage_rules.h"
#include "menus/menu_router.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

// A positive `GameMode` is a hell stage, clamped to the stages there are; zero or less is a normal
// round.
void RoundStartAnimation::StartAnimation(int GameMode) {
  MenuRouter* ui = MenuRouter::Instance();
  if (!ui) return;
  if (ui->panels.home && !ui->panels.home->agreed()) {
    ShowTip(ringfall::menus::Tr("AGREE_PRIVACY_FIRST"));
    return;
  }
  if (ui->roundStarting) return;
  if (GameMode > 0) {
    const int count = ringfall::menus::HellStageCount(GameConfig::helldata());
    const int stage = ringfall::menus::ClampHellStage(GameMode, count);
    // Returns before roundStarting is set, so a failed request does not block the next one.
    if (stage <= 0) {
      engine::Log::Warning("[Hell] no hell stage to play");
      return;
    }
    GameMode = stage;
    ui->roundStarting = true;
    ringfall::menus::SetLabel(ui->stageText.get(), ringfall::menus::HellStageName(stage));
    if (ui->stageText) ui->stageText->SetActive(true);
    ringfall::profile::kCrazyStat.Set(1);
    if (ui->ball) ui->ball->ShowHomeButton(false);
  } else {
    GameMode = 0;
    ui->roundStarting = true;
  }
  engine::Audio::PlayEffect("start");
  // Stored before applyTheme and the later StartRound, so both run with the new stage in place.
  ringfall::profile::Current().hellStage = GameMode;
  if (MenuRouter::links.applyTheme) MenuRouter::links.applyTheme();
  if (ui->panels.hellMode) ui->panels.hellMode->Close();
  if (BallController::roundState.state == BallController::PlayState::Waiting) {
    playing_ = true;
    played_ = false;
    t_ = 0.0f;
    // The resting height, from which Update measures the dip.
    cameraY_ = anim ? anim->transform()->localPosition().y : 0.0f;
    if (MenuRouter::links.cameraFollowing) MenuRouter::links.cameraFollowing(false);
  }
}

float RoundStartAnimation::normalizedTime() const {
  if (!playing_ && !played_) return 0.0f;
  // With a duration of 0.6, 0.3 seconds in gives 0.5. A duration of zero counts as finished
  // instead of being divided by.
  return duration > 0.0f ? std::min(1.0f, t_ / duration) : 1.0f;
}

void RoundStartAnimation::Update() {
  if (!playing_) return;
  t_ += engine::Time::deltaTime;
  const float k = normalizedTime();
  if (k != 0.0f) played_ = true;
  // The home screen fades away while the camera swoops down into play.
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.home) {
    engine::GameObject* home = ui->panels.home->gameObject();
    auto* group = home->GetComponent<engine::CanvasGroup>();
    if (!group) group = home->AddComponent<engine::CanvasGroup>();
    // At the end alpha jumps back to 1, or the home screen would be invisible the next time it is
    // shown.
    group->alpha = k >= 1.0f ? 1.0f : 1.0f - k;
  }
  if (engine::GameObject* camera = anim.get()) {
    engine::Vector3 p = camera->transform()->localPosition();
    // Half a sine wave: 3 units down at k = 0.5 and back at the resting height at k = 1.
    p.y = cameraY_ - 3.0f * std::sin(k * 3.14159265f);
    camera->transform()->SetLocalPosition(p);
  }
  if (k >= 1.0f) {
    playing_ = false;
    isPlay = true;
    if (MenuRouter::links.cameraFollowing) MenuRouter::links.cameraFollowing(true);
    gameObject()->SetActive(false);
    if (MenuRouter* ui = MenuRouter::Instance()) ui->StartRound();
  }
}

}  // namespace ringfall::menus
