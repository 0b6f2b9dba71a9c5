#pragma once
// The autoplay bot: plays the game scene through the same input a person
// uses. Each frame it looks at the layer below the ball, picks the nearest
// gap (or, on a layer without one, the nearest safe plate) and drags the
// tower toward it with a synthetic finger; it never sets the tower's turn.
// Between rounds it presses the buttons the game offers: start, revive when
// offered, else restart, next stage, and "no thanks" on the new-skin popup.

#include "engine/input/synthetic_drag.h"

class Base;
class mc;

namespace app {

class AutoplayBot {
 public:
  AutoplayBot() = default;

  // Looks at the scene as the last frame left it and queues the input for
  // the next one. Call once before every Engine::Tick.
  void Step();
  // Lifts the finger (end of a run).
  void Release();

  // Degrees of layer-frame angle the bot wants to turn by now (0: none); for tests.
  float lastTurn() const { return lastTurn_; }

  // With cash rewards on: once the ball has fallen through this many layers
  // in one fall, the bot lands it on a safe plate instead of the next gap, so
  // long falls end on a landing that asks for a packet. 0: always a gap.
  int landAfterLayers = 0;

  // With ads on, a death's revive is taken by rewarded video, and the bot
  // waits while a full-screen ad covers the game (the SDK closes it).
  bool watchAds = false;

 private:
  void Steer(mc& ball, Base& base);
  void PressButtons(mc& ball);
  void AnswerSkinOffer();
  bool FinishScreenSeen();
  // Layer-frame angle the ball should be over; false when any spot will do.
  bool ChooseTarget(mc& ball, Base& base, float ballAngle, float* target) const;
  bool BallClearOfPlates(const mc& ball, const Base& base) const;

  engine::SyntheticDrag finger_;
  bool movedLastFrame_ = false;
  bool reviveTried_ = false;  // this death's revive offer was taken up
  bool skinOfferTried_ = false;  // this new-skin offer's video was asked for
  float finishSeconds_ = 0.0f;   // how long the finish screen has been up
  float lastTurn_ = 0.0f;
};

}  // namespace app
