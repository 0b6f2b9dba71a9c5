/*
 * Writes the round's figures, texts and pictures into the labels of a RoundScreens held by
 * reference, so that struct must outlive the view. The two scores and the best go through a cache
 * of the value last written, and an unchanged figure costs only a comparison; the other labels are
 * written on every call. Visibility goes through Show, which skips empty handles and objects
 * already in the wanted state. Captions are looked up by key in the localization manager at the
 * moment of writing.
 */
#include "round/round_screens_view.h"

#include <algorithm>
#include <cmath>

#include "ball/fx.h"
#include "ball/score_count_up.h"
#include "i18n/language_localization_manager.h"

namespace ringfall::round {
namespace {

void Show(const ObjectRef& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

std::string Localized(const std::string& key) {
  return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(key);
}
std::string Localized(const std::string& key, const std::string& value) {
  return ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(key, value);
}

// Up-to-date text for an int label without touching the heap in a steady frame.
void ShowNumber(engine::GameObject* label, int value, int& shown) {
  // A missing label returns before `shown` is updated, so the value is still written if the label
  // turns up later. The caches start at -1: a first score of 0 is therefore written.
  if (!label || value == shown) return;
  shown = value;
  ballfx::SetText(label, std::to_string(value));
}

}  // namespace

void RoundScreensView::ShowLevels(int level) {
  ballfx::SetText(screens_.levelFrom.get(), std::to_string(level + 1));
  ballfx::SetText(screens_.levelTo.get(), std::to_string(level + 2));
}

void RoundScreensView::SetBestAtStart(int best) {
  bestAtStart_ = best;
  // Forgets the cached figure, so the next ShowBest writes the label even when the best comes out
  // the same as before.
  lastBestShown_ = -1;
}

void RoundScreensView::ShowHeader(int scoreNow, int score) {
  ShowNumber(screens_.scoreNowText.get(), scoreNow, lastScoreNowShown_);
  ShowNumber(screens_.scoreText.get(), score, lastScoreShown_);
  ShowBest(score);
}

void RoundScreensView::ShowBest(int score) {
  // "Best" follows the score once the round has passed the stored best.
  const int best = std::max(score, bestAtStart_);
  // With a stored best of 120, scores of 50 and 119 both give 120 and the label is written once;
  // at 121 it starts to follow the score. Returning here also spares the caption lookup.
  if (best == lastBestShown_) return;
  lastBestShown_ = best;
  ballfx::SetText(screens_.bestText.get(), Localized("BEST_SCORE") + " " + std::to_string(best));
}

void RoundScreensView::OpenGameOver() {
  // Hidden before the screen opens, because RoundHud counts the restart delay down only while this
  // button is inactive.
  Show(screens_.restartButton, false);
  Show(screens_.gameOver, true);
  Show(screens_.homeButton, true);
}

void RoundScreensView::CloseGameOver() {
  Show(screens_.gameOver, false);
  Show(screens_.homeButton, false);
}

void RoundScreensView::ShowDeathProgress(float share) {
  ballfx::SetFill(screens_.gameOverProgressFill.get(), share);
  // The percentage is rounded down, so a share of 0.996 reads 99%, not 100%.
  ballfx::SetText(screens_.gameOverProgressText.get(),
                  Localized("COMPLETED") + " <color=#8BFF7F>" +
                      std::to_string(static_cast<int>(std::floor(share * 100.0f))) + "%</color>");
}

void RoundScreensView::ShowDeathScore(int score, int previousBest) {
  // The comparison is strict: 80 against a best of 80 is no record. It needs the best from before
  // this round, since one already raised to the score would never be lower.
  ballfx::SetText(screens_.gameOverRecord.get(), Localized(previousBest < score ? "NEW_RECORD" : "SCORE_GAINED"));
  ballfx::SetText(screens_.gameOverScore.get(), std::to_string(score));
  ballfx::SetText(screens_.gameOverBest.get(), std::to_string(previousBest));
}

// Uses the same score and best labels as ShowDeathScore, but in percent. Without a new record the
// record label keeps its text and visibility; the revive button is hidden either way.
void RoundScreensView::ShowDeathPercent(int percent, int stageBest, bool newRecord) {
  if (newRecord) {
    Show(screens_.gameOverRecord, true);
    ballfx::SetText(screens_.gameOverRecord.get(), Localized("NEW_RECORD") + "\n" + std::to_string(percent));
  }
  ballfx::SetText(screens_.gameOverScore.get(), std::to_string(percent) + "%");
  ballfx::SetText(screens_.gameOverBest.get(), std::to_string(stageBest) + "%");
  Show(screens_.reviveButton, false);
}

bool RoundScreensView::ShowFinish(bool shown) {
  // Must be read before Show changes the flag, or an opening could not be told from a repeated
  // call. A repeat, a hide and a missing screen all give false.
  const bool opens = shown && screens_.finish && !screens_.finish->activeSelf();
  Show(screens_.finish, shown);
  return opens;
}

void RoundScreensView::ShowHomeButton(bool shown) { Show(screens_.homeButton, shown); }

void RoundScreensView::ShowFinishTime(long long seconds) {
  ballfx::SetText(screens_.finishTimeText.get(), Localized("USETIME", std::to_string(seconds)));
}

void RoundScreensView::HideSkinHint() {
  Show(screens_.finishSkinIcon, false);
  Show(screens_.finishSkinText, false);
  Show(screens_.finishSkinBar, false);
  // ShowSkinHint brings back the three objects above, but not this one.
  Show(screens_.finishStaminaProgress, false);
}

void RoundScreensView::ShowStagePassed() { ballfx::SetText(screens_.finishLevelText.get(), Localized("STAGE_PASSED")); }

// `level` is shown as given, whereas ShowLevels adds to its argument: 4 reads as 4 here, but as 5
// and 6 there.
void RoundScreensView::ShowLevelFinished(int level, int staminaGiven) {
  // "Level N" in the player's language, as the home screen shows it.
  ballfx::SetText(screens_.finishLevelText.get(), Localized("LEVEL_X", std::to_string(level)));
  ballfx::SetText(screens_.finishStaminaText.get(), "+" + std::to_string(staminaGiven));
}

void RoundScreensView::ShowSkinHint(const std::string& text, const std::string& icon, float fill) {
  ballfx::SetText(screens_.finishSkinText.get(), text);
  ballfx::SetSprite(screens_.finishSkinIcon.get(), icon);
  // The popup gets the same picture as the hint, so ShowNewSkin can open it later without a
  // separate ShowNewSkinIcon call.
  ballfx::SetSprite(screens_.newSkinIcon.get(), icon);
  ballfx::SetFill(screens_.finishSkinBarFill.get(), fill);
  Show(screens_.finishSkinIcon, true);
  Show(screens_.finishSkinText, true);
  Show(screens_.finishSkinBar, true);
}

void RoundScreensView::CountUpScore(int score) {
  auto* count = screens_.finishScore ? screens_.finishScore->GetComponent<ScoreCountUp>() : nullptr;
  if (!count) return;
  count->caption = Localized("SCORE_GAINED");
  count->CountTo(score);
}

void RoundScreensView::ShowNewSkin(bool shown) { Show(screens_.newSkin, shown); }

void RoundScreensView::ShowNewSkinIcon(const std::string& icon) { ballfx::SetSprite(screens_.newSkinIcon.get(), icon); }

}  // namespace ringfall::round
