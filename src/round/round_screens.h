#pragma once
// The round's screens on the ball's canvas, as the ball scene's builder made
// them: the in-round header, the game-over screen, the finish screen and the
// new-skin popup. Plain handles; a screen a scene lacks stays empty.

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::round {

using ObjectRef = engine::Ref<engine::GameObject>;

struct RoundScreens {
  // In-round header.
  ObjectRef scoreText, scoreNowText, levelFrom, levelTo, bestText;
  ObjectRef progressBar;    // filled with the share of layers passed
  ObjectRef scorePopups;    // has ScorePopups: "+n" over the tower
  ObjectRef pumpkinPopups;  // has PumpkinRewardPopups: what a pumpkin gave

  // Game over.
  ObjectRef gameOver;
  ObjectRef restartButton;  // appears a moment after the screen
  ObjectRef reviveButton;
  ObjectRef gameOverScore, gameOverBest, gameOverRecord;
  ObjectRef gameOverProgressFill, gameOverProgressText;
  ObjectRef homeButton;  // on the canvas: with the game-over and the finish screen

  // Finish.
  ObjectRef finish;
  ObjectRef finishLevelText, finishStaminaText, finishTimeText;
  ObjectRef finishScore;  // has ScoreCountUp
  ObjectRef finishSkinText, finishSkinIcon, finishSkinBar, finishSkinBarFill;
  ObjectRef finishStaminaProgress;
  ObjectRef finishAdSlot;  // where the native ad goes

  // New skin popup.
  ObjectRef newSkin, newSkinIcon;
};

}  // namespace ringfall::round
