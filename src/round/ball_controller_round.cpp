// Ending rounds and moving between them: fail, revive, win, the win
// sequence, next stage, restart, going home, and the decoration track.
#include <algorithm>
#include <cmath>
#include <string>

#include "ball/ball_shatter.h"
#include "ball/confetti.h"
#include "ball/drag_curve.h"
#include "ball/fx.h"
#include "ball/game_settings.h"
#include "ball/hell_progress.h"
#include "ball/main_camera.h"
#include "ball/round_events.h"
#include "ball/round_motion.h"
#include "ball/score_count_up.h"
#include "ball/skin_unlock.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/task/waits.h"
#include "engine/ui/screen_fade.h"
#include "i18n/language_localization_manager.h"
#include "platform/store_rating_prompt.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// Ends a round and leads to the next one. A fail freezes the ball and records the result, and from
// there a revive can resume play or a restart reloads the scene. A win may pause for a new-skin
// popup before its sequence raises the level and opens the finish screen. State, clock and score
// live in roundState, and two flags keep repeated input from running the win sequence or the
// reload twice. The last methods spend currency on decorations, a separate track from the rounds.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void AddToCounter(const ringfall::profile::IntKey& key, int amount) { key.Set(key.Get() + amount); }

void ZeroCounters(std::initializer_list<ringfall::profile::IntKey> keys) {
  for (const ringfall::profile::IntKey& key : keys) key.Set(0);
}

std::string Localized(const std::string& key, const std::string& xxx) {
  return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(key, xxx);
}

}  // namespace

void BallController::Fail() {
  if (!Alive()) return;  // a second deadly contact of the same step counts once
  powerUps.LeaveBatForm();
  // Fails are counted only outside hell stages, and the count survives restarts until a win clears
  // it.
  if (ringfall::profile::Current().hellStage == 0) AddToCounter(ringfall::profile::kFailCount, 1);
  roundState.state = PlayState::Dead;
  if (menu) {
    menu->ShowInfoBox(false);
    menu->ShowHellInfoBox(false);
  }
  isActive = false;
  scoreInRow = 0;
  // A kinematic body is no longer moved by gravity or contacts, so the ball stays where it died
  // until Revive switches this back.
  if (engine::Rigidbody* rb = Body()) rb->SetIsKinematic(true);
  view_.OpenGameOver();
  restartButtonDelay = 1.0f;
  ballfx::PlaySound(deathSound.get());
  // The uneven scale squashes the ball flat. Revive puts ballScale back on all three axes.
  transform()->SetLocalScale({2.3f, 1.7f, 2.3f});
  // The moment of the death: the ball bursts into shards and the camera
  // shakes while the game-over screen waits to fade in.
  const auto* look = gameObject()->GetComponentInChildren<engine::MeshRenderer>();
  // The shards take the ball's own colour when a renderer with a material is found, and a fixed
  // red otherwise.
  const engine::Color shardColor = look && look->sharedMaterial() ? look->sharedMaterial()->finalColor()
                                                                  : engine::Color{1.0f, 0.35f, 0.3f, 1.0f};
  BallShatter::Spawn(transform()->position(), shardColor, ballEffectLayer ? ballEffectLayer->transform() : nullptr);
  ShakeCamera(2.5f, 0.35f);

  const int count = LayerCount();
  const float fill = ball::LayerProgress(currentLayerIndex, count);
  view_.ShowDeathProgress(fill);
  if (ringfall::profile::Current().hellStage != 0) {
    const int percent = ball::HellPercent(currentLayerIndex, count);
    // Against the best from before this round: the frame step may have stored this round's progress already.
    int stageBest = hellBestTaken_ ? hellBestBefore_
                                   : ringfall::profile::Current().HellRecord(ringfall::profile::Current().hellStage);
    // Only a strictly better run is a record. With a best of 40, reaching 55 stores 55 and shows
    // it as the new best, while reaching 40 again stores nothing.
    const bool newRecord = stageBest < percent;
    if (newRecord) {
      ringfall::profile::Current().SetHellRecord(ringfall::profile::Current().hellStage, percent);
      stageBest = percent;
    }
    view_.ShowDeathPercent(percent, stageBest, newRecord);
  } else {
    // The old best is read before the new one is stored and then shown beside the score, so a
    // score of 120 against 100 is displayed with 100 and not with itself.
    const int previousBest = ringfall::profile::kBestScore.Get();
    if (previousBest < roundState.score) ringfall::profile::kBestScore.Set(roundState.score);
    view_.ShowDeathScore(roundState.score, previousBest);
    // The finish layer stands for 100 percent: at index 5 of 21 layers this gives 5 * 100 / 20 =
    // 25. A tower with one layer or none gives 0, which avoids dividing by zero.
    const float percent = count > 1 ? static_cast<float>(currentLayerIndex) * 100.0f / static_cast<float>(count - 1)
                                    : 0.0f;
    if (menu) menu->ShowRevive(percent);
  }
  ballfx::PlayAnim(animator.get(), "die");
  if (menu) menu->ShowGameScence(true);
  // Banks the time since startTime. Revive restarts that clock, so 40 seconds of play, 10 on the
  // game-over screen and 25 more after the revive add up to 65.
  roundState.playedSeconds += Now() - roundState.startTime;
  if (RoundEvents::listening()) {
    RoundEvents::Emit("death level " + std::to_string(LevelNumber()) + " layer " + std::to_string(currentLayerIndex) +
                      " score " + std::to_string(roundState.score));
  }
}

bool BallController::CanRevive() const {
  return ringfall::profile::Current().hellStage == 0 && roundState.state == PlayState::Dead && !isActive;
}

void BallController::Revive() {
  if (!CanRevive()) return;  // hell stages have no revive; a second call does nothing
  AddToCounter(ringfall::profile::kReviveCount, 1);
  if (menu) menu->ShowInfoBox(true);
  // Protects the first landing after the revive; the contact code takes it away again at the end
  // of that contact.
  SetSlotActive(kReviveShield, true);
  ballfx::PlaySound(reviveSound.get());
  transform()->SetLocalScale({ballScale, ballScale, ballScale});
  isActive = true;
  if (engine::Rigidbody* rb = Body()) rb->SetIsKinematic(false);
  view_.CloseGameOver();
  // The ball resumes one layer higher, or on layer 0 if it died there. The tower is told this
  // lowered index, so the step has to come before tower->Revive.
  currentLayerIndex = std::max(0, currentLayerIndex - 1);
  // The ball and the camera are lifted by the same 20 units, which keeps the ball at the same
  // place in the view.
  transform()->Translate({0.0f, 20.0f, 0.0f}, engine::Space::World);
  if (tower) tower->Revive(currentLayerIndex);
  ballfx::PlayAnim(animator.get(), "stand");
  if (MainCamera* camera = MainCamera::Instance())
    camera->transform()->Translate({0.0f, 20.0f, 0.0f}, engine::Space::World);
  roundState.startTime = Now();
  roundState.state = PlayState::Playing;
  if (RoundEvents::listening()) RoundEvents::Emit("revive layer " + std::to_string(currentLayerIndex));
}

void BallController::Win() {
  if (!Alive()) return;  // two finish contacts of one step win once
  if (menu) menu->ShowInfoBox(false);
  // WinSequence runs only while this is set and clears it at once, so it must be raised before
  // NextLevel or the popup can start the sequence.
  roundState.winSequencePending = true;
  powerUps.LeaveBatForm();
  ballfx::PlaySound(winSound.get());
  if (auto* shower = confetti ? confetti->GetComponent<Confetti>() : nullptr) shower->Burst();
  roundState.state = PlayState::Event;
  // This comes before isActive is cleared, because PlaySkinEffect returns the ball to its stand
  // pose only while the ball is active.
  PlaySkinEffect(kFinishEffect, false);
  isActive = false;
  roundState.nextRewards = -1;
  if (engine::Rigidbody* rb = Body()) rb->SetIsKinematic(true);
  if (RoundEvents::listening()) {
    RoundEvents::Emit("win level " + std::to_string(LevelNumber()) + " score " + std::to_string(roundState.score));
  }
  if (ringfall::profile::Current().hellStage == 0) {
    roundState.goToNextLevel = true;
    // Checked against the level just played: the level number is raised later, in WinSequence.
    // With no screen to show the skin on, the skin is still owned and the sequence starts
    // directly.
    unlockedSkin = UnlockEarnedSkin();
    bool popup = false;
    if (unlockedSkin >= 0 && screens.newSkin) {
      view_.ShowNewSkin(true);
      view_.ShowNewSkinIcon(menu ? menu->icon(unlockedSkin + 1) : std::string());
      popup = true;
    }
    if ((!menu || !menu->messageboxShown()) && ringfall::profile::kGiftShowFlag.Get() == 1) {
      ringfall::profile::kGiftShowFlag.Set(0);
    }
    if (popup) return;  // the popup's answer starts the win sequence
  }
  NextLevel();
}

// Win, the menu path and both popup answers come through here. Extra calls are harmless, since the
// sequence returns when nothing is pending.
void BallController::NextLevel() { StartCoroutine(WinSequence()); }

void BallController::Next() { NextLevel(); }

engine::Task BallController::WinSequence() {
  // The test and the clearing happen before the first wait, so of two sequences started together
  // only one gets past this point.
  if (!roundState.winSequencePending) co_return;
  roundState.winSequencePending = false;
  // These counters cover all attempts at one level, so they are cleared on a win. A restart clears
  // a shorter list that leaves out fails and pumpkins.
  ZeroCounters({ringfall::profile::kFailCount, ringfall::profile::kReviveCount, ringfall::profile::kBoostCount,
                ringfall::profile::kFlashCount, ringfall::profile::kReviveUseCount,
                ringfall::profile::kAdReviveUseCount, ringfall::profile::kPumpkinCount});
  co_await engine::WaitForSeconds{0.2f};
  // A won dig level moves on too: staying on it would hold the player on one
  // level of the table for ever.
  if (ringfall::profile::Current().hellStage == 0) {
    ringfall::profile::Current().level += 1;
    ringfall::profile::kCurrentLevel.Set(ringfall::profile::Current().level);
  }
  const double now = Now();
  // The last stretch and the banked time are cut to whole seconds separately, so 12.7 and 30.6
  // give 42. A clock that was set back cannot make the result negative.
  const long long elapsed = std::max(
      0LL, static_cast<long long>(now - roundState.startTime) + static_cast<long long>(roundState.playedSeconds));
  roundState.startTime = now;
  roundState.playedSeconds = 0.0;
  view_.ShowFinishTime(elapsed);
  view_.HideSkinHint();
  if (ringfall::profile::Current().hellStage != 0) {
    // A passed hell stage is stored as 100 percent whatever was recorded during the run, and the
    // normal level number is left untouched.
    ringfall::profile::Current().SetHellRecord(ringfall::profile::Current().hellStage, 100);
    view_.ShowStagePassed();
    ShowFinishScreen(true);
    view_.ShowHomeButton(true);
  } else {
    const int giveSpirit = GameConfig::Var(GameConfig::FinishGiveSpirit);
    // The level has already been raised at this point, so the screen receives the number of the
    // next level, and the skin hint below also measures from it.
    view_.ShowLevelFinished(ringfall::profile::Current().level, giveSpirit);
    ShowSkinHint();
    view_.CountUpScore(roundState.score);
    ShowFinishScreen(true);
    view_.ShowHomeButton(true);
    roundState.state = PlayState::Waiting;
    ringfall::profile::Current().AddStamina(giveSpirit, true);
    if (menu) menu->updateDataCurrency();
  }
  co_await engine::WaitForSeconds{1.5f};
}

void BallController::ShowSkinHint() {
  const ball::SkinProgress progress{ringfall::profile::Current().ownedSkins, ringfall::profile::Current().skinPieces,
                                    ringfall::profile::Current().level, ringfall::profile::Current().depth};
  const auto hint = ball::FindSkinHint(GameConfig::skindata(), progress);
  // Without a hint the method leaves the screen alone. WinSequence hid the old hint beforehand, so
  // nothing stale remains.
  if (!hint) return;
  std::string text;
  switch (hint->kind) {
    case ball::SkinHint::Kind::Level:
      text = Localized("LEFTBYLEVEL", std::to_string(hint->remaining));
      break;
    case ball::SkinHint::Kind::Material:
      text = Localized("LEFTBYMATERIAL", std::to_string(hint->remaining));
      break;
    case ball::SkinHint::Kind::Cash:
      // Cash is passed on as ready text, unlike the two counts, which are converted from numbers.
      text = Localized("LEFTBYCASH", hint->cash);
      break;
  }
  view_.ShowSkinHint(text, menu ? menu->icon(hint->skinid + 1) : std::string(), hint->fill);
}

void BallController::ShowNewSkinPopup(bool shown) { view_.ShowNewSkin(shown); }

void BallController::OnNewSkinAccepted() {
  if (!ads) return;
  // The video may end after the scene has been replaced, so the callback holds a Ref and does
  // nothing once the ball is gone. Equipping waits for the callback; opening the video alone
  // changes nothing.
  engine::Ref<BallController> self(this);
  ads->ShowRewardVideo("UseNewSkin", [self] {
    BallController* ball = self.get();
    if (!ball) return;
    ringfall::profile::Current().EquipSkin(ball->unlockedSkin);
    ball->ShowNewSkinPopup(false);
    ball->NextLevel();
  });
}

// Declining only skips wearing the skin. It was made owned when the win was counted, and it stays
// owned.
void BallController::OnNewSkinDeclined() {
  NextLevel();
  ShowNewSkinPopup(false);
  if (menu) menu->CloseMessageBox(0);
}

void BallController::NextStage() {
  if (reloadPending_) return;  // a double tap goes on once
  ShowFinishScreen(false);
  CountTowardsInterstitial();
  // Hell stages go on through Restart, which leaves the stage. This branch has to come before
  // reloadPending_ is set, or Restart would return at once and no scene would load.
  if (ringfall::profile::Current().hellStage != 0) {
    Restart();
    return;
  }
  reloadPending_ = true;
  // The fade lasts exactly as long as the routine waits, so the scene is loaded when the screen is
  // fully dark.
  engine::ScreenFade::CreateToDark(ball::kSceneSwitchFadeSeconds);
  StartCoroutine(NextStageRoutine());
  if (ringfall::profile::kCurrentLevel.Get() != 6 && menu) menu->CloseNOADBox(0);
}

engine::Task BallController::NextStageRoutine() {
  // Real time, as the fade: an ad that opens meanwhile goes on over the new scene.
  co_await engine::WaitForSecondsRealtime{ball::kSceneSwitchFadeSeconds};
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void BallController::CountTowardsInterstitial() {
  const int c = ringfall::profile::kCheckpointCount.Get();
  // With an interval of 3, three calls raise the count from 0 to 3 and the fourth shows the ad and
  // starts again at 0. The count is reset even when there is no ads object.
  if (c < GameSettings()->CPLevelInterval) {
    ringfall::profile::kCheckpointCount.Set(c + 1);
    return;
  }
  if (ads) ads->ShowInterstitial("GameOver");
  ringfall::profile::kCheckpointCount.Set(0);
}

void BallController::Restart() {
  if (reloadPending_) return;  // a double tap must not charge twice
  ShowFinishScreen(false);
  engine::Log::Info("OOOOOOOOOOOT " + engine::SceneManager::activeSceneName());
  roundState.startTime = Now();
  // Leaving a hell stage resets no counters and costs no stamina. Clearing hellStage here means
  // the reloaded scene starts as a normal level.
  if (ringfall::profile::Current().hellStage != 0) {
    roundState.state = PlayState::Dead;
    ringfall::profile::Current().hellStage = 0;
  } else {
    // The fail and pumpkin counts are left out on purpose of this list's scope: they run on over
    // repeated attempts and are cleared by a win.
    ZeroCounters({ringfall::profile::kReviveCount, ringfall::profile::kBoostCount, ringfall::profile::kFlashCount,
                  ringfall::profile::kReviveUseCount, ringfall::profile::kAdReviveUseCount});
    if (!ringfall::profile::Current().infiniteStamina) {
      // Spent only when the balance covers it; Spend stores the new balance.
      ringfall::profile::Current().Spend("spirit", GameConfig::Var(GameConfig::EnterUseSpirit));
    }
  }
  // Set before the fade and the coroutine begin, so a second tap during the wait can neither spend
  // stamina again nor load the scene twice.
  reloadPending_ = true;
  if (RoundEvents::listening()) RoundEvents::Emit("restart level " + std::to_string(LevelNumber()));
  // The screen darkens over the wait before the load.
  engine::ScreenFade::CreateToDark(ball::kSceneSwitchFadeSeconds);
  StartCoroutine(RestartRoutine());
}

engine::Task BallController::RestartRoutine() {
  roundState.state = PlayState::Waiting;
  // The stored number wins over the member when it exists, so the count goes on across sessions.
  // With 7 stored, the new value is 8.
  sessionsCount = (ringfall::profile::kSessionsCount.Has() ? ringfall::profile::kSessionsCount.Get() : sessionsCount) +
                  1;
  ringfall::profile::kSessionsCount.Set(sessionsCount);
  roundState.score = 0;
  roundState.playedSeconds = 0.0;
  co_await engine::WaitForSeconds{ball::kSceneSwitchFadeSeconds};
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
  co_await engine::NextFrame{};
}

// Each press closes one thing: first the skin display, then the hell mode box. Only with neither
// open does it reload through Restart, with the same stamina cost as any restart.
void BallController::GoHome() {
  ShowFinishScreen(false);
  if (menu) {
    menu->PlayClick();
    if (menu->isShowingSkin()) {
      menu->closeSkinShow();
      return;
    }
    if (menu->hellModeBoxShown()) {
      menu->closeHellModeBox();
      return;
    }
  }
  roundState.goToNextLevel = false;
  Restart();
}

void BallController::ShowFinishScreen(bool shown) {
  // ShowFinish reports whether the sound is due, so the sound depends on its answer and not on the
  // argument.
  if (view_.ShowFinish(shown)) ballfx::PlaySound(finishSound.get());
  // Without ads the method ends here, which also skips the rating prompt below.
  if (!ads) return;
  if (!shown) {
    ads->HideNative();
    return;
  }
  // After a normal win the level is already raised, so a setting of 5 asks for a rating once level
  // 4 has been won.
  if (ringfall::profile::Current().level == GameSettings()->openPromptLevel)
    ringfall::platform::StoreRatingPrompt::Show();
  ads->ShowNative("GameOver");
}

// A negative amount takes money away. There is no lower limit here, so a caller that spends must
// check the balance first, as LevelUp does.
void BallController::AddMoney(int money) {
  decorationCurrency += money;
  ringfall::profile::kCurrency.Set(decorationCurrency);
}

void BallController::ShowDecorations() {
  // The level is clamped to the list: level 7 with five decorations shows five, and a negative
  // level shows none.
  const int shown = std::min<int>(std::max(0, decorationLevel), static_cast<int>(decorations.size()));
  for (int i = 0; i < shown; ++i) Show(decorations[static_cast<size_t>(i)], true);
}

void BallController::LevelUp() {
  // decorationLevel is also the index of the next price, so the end of the price list is the end
  // of the track.
  if (decorationLevel < 0 || decorationLevel >= static_cast<int>(decorationPrices.size())) return;
  const int price = decorationPrices[static_cast<size_t>(decorationLevel)];
  if (decorationCurrency < price) return;
  // Tested before any money is taken: when there are more prices than decorations, the shop opens
  // and the balance stays as it was.
  if (decorationLevel >= static_cast<int>(decorations.size())) {
    if (menu) menu->ShopClicked();
    return;
  }
  AddMoney(-price);
  decorationLevel += 1;
  ringfall::profile::kCurrentObjectLevel.Set(decorationLevel);
  ShowDecorations();
  // The level has just been raised, so the new decoration sits at level - 1: going from 2 to 3
  // shows items 0 to 2 and animates item 2. ShowDecorations comes first so that the item is
  // switched on before its animation starts.
  ballfx::PlayAnim(decorations[static_cast<size_t>(decorationLevel - 1)].get(), "Base Layer.appear");
}

}  // namespace ringfall::round
