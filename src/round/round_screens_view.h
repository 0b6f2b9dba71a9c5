#pragma once
// What the round's screens show: the in-round header's figures, the
// game-over screen's score, best and progress, the finish screen (level,
// time, stamina, score count-up, the next skin's hint) and the new-skin
// popup. It only writes labels, pictures and visibility; the round flow
// decides when.

#include <string>

#include "round/round_screens.h"

namespace ringfall::round {

class RoundScreensView {
 public:
  explicit RoundScreensView(const RoundScreens& screens) : screens_(screens) {}
  RoundScreensView(const RoundScreensView&) = delete;
  RoundScreensView& operator=(const RoundScreensView&) = delete;

  // --- In-round header.
  // The levels either side of the progress bar (`level` counted from 0).
  void ShowLevels(int level);
  // The stored best when the scene started; "best" follows the score above it.
  void SetBestAtStart(int best);
  // Writes only what changed since the last call.
  void ShowHeader(int scoreNow, int score);
  void ShowBest(int score);

  // --- Game over.
  void OpenGameOver();   // the restart button follows a moment later
  void CloseGameOver();  // a revive
  // How far the round came (0..1 of the tower).
  void ShowDeathProgress(float share);
  // A normal level: the score against the stored best.
  void ShowDeathScore(int score, int previousBest);
  // A hell stage: percent of the tower against the stage's best (already
  // updated when this is a new record).
  void ShowDeathPercent(int percent, int stageBest, bool newRecord);

  // --- Finish.
  // Shows or hides the finish screen; true when it was closed and opens now.
  bool ShowFinish(bool shown);
  void ShowHomeButton(bool shown);
  void ShowFinishTime(long long seconds);
  void HideSkinHint();
  void ShowStagePassed();
  void ShowLevelFinished(int level, int staminaGiven);
  void ShowSkinHint(const std::string& text, const std::string& icon, float fill);
  void CountUpScore(int score);

  // --- New skin popup.
  void ShowNewSkin(bool shown);
  void ShowNewSkinIcon(const std::string& icon);

 private:
  const RoundScreens& screens_;
  int bestAtStart_ = 0;
  int lastScoreShown_ = -1;
  int lastBestShown_ = -1;
  int lastScoreNowShown_ = -1;
};

}  // namespace ringfall::round
