#pragma once
// The in-round overlay: the pause button, the round's header (the ball's
// progress bar, levels and score, or the hell stage's counters), the swipe
// hint of a first play and the skin tip.

#include <string>

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace ringfall::menus {

class RoundOverlay : public MenuPanel {
 public:
  // The normal header, or the hell stage's.
  void ShowHeader(bool shown);
  void ShowHellHeader(bool shown);
  void SetHellTexts(const std::string& current, const std::string& remain);
  void ShowSwipeHint(bool shown);
  // No pause button over a round-end screen.
  void ShowPauseButton(bool shown);
  // The skin tip for `seconds`; Tick counts it down.
  void ShowTip(const std::string& text, const std::string& icon, float seconds);
  void Tick(float seconds);

  engine::Ref<engine::GameObject> pauseButton, header, hellHeader, hellCurrent, hellRemain, swipeHint, tip, tipText,
      tipIcon;

 private:
  float tipTime_ = 0.0f;
};

// Builds the overlay and moves the ball's header widgets into it.
RoundOverlay* BuildRoundOverlay(engine::GameObject* canvas, ringfall::round::BallController& ball);

}  // namespace ringfall::menus
