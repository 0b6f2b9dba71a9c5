#pragma once
// The autoplay bot: plays the game scene through the same input a person
// uses. Each frame it looks at the layer below the ball, picks the nearest
// gap (or, on a layer without one, the nearest safe plate) and drags the
// tower toward it with a synthetic finger; it never sets the tower's turn.
// Between rounds it presses the buttons the game offers: start, revive when
// offered, else restart, next stage, and "no thanks" on the new-skin popup.
//
// Its skill (0 to 1) makes it play like a person: below 1 it reacts to a new
// layer only after a delay, aims with a seeded error and moves its finger at
// a limited speed. At 1 it plays as sharply as the input allows and draws
// no random numbers at all.

#include <cstdint>
#include <random>

#include "engine/input/synthetic_drag.h"

namespace ringfall::tower {
class TowerController;
}  // namespace ringfall::tower
namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace ringfall::app {

// How a skill level plays; the numbers are per frame of the headless step.
struct BotSkill {
  float level = 1.0f;      // 0 a beginner, 1 the sharpest play
  std::uint64_t seed = 1;  // the bot's own random source (never the game's)

  float ReactionSeconds() const;        // delay before it acts on a new layer
  float AimErrorDegrees() const;        // spread of its aim about the spot it wants
  float FingerPixels(float cap) const;  // largest finger move per frame
};

// The skill level a report plays with when none is given.
inline constexpr float kHumanBotSkill = 0.5f;

class KeyboardTurn;

class AutoplayBot {
 public:
  AutoplayBot() = default;
  explicit AutoplayBot(const BotSkill& skill);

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

  // Above 0: each round on the home screen starts this hell stage (as its
  // cell in the stage list would) instead of the next level.
  int hellStage = 0;

  // With ads on, a death's revive is taken by rewarded video, and the bot
  // waits while a full-screen ad covers the game (the SDK closes it).
  bool watchAds = false;

  // Plays with the keyboard only, as a keyboard player would: holds the turn
  // keys of `keys` (which the caller steps before every frame) instead of
  // dragging, and answers screens with Space / Enter and Esc.
  KeyboardTurn* keys = nullptr;

 private:
  void Steer(ringfall::round::BallController& ball, ringfall::tower::TowerController& base);
  void PressButtons(ringfall::round::BallController& ball);
  void AnswerSkinOffer();
  void StartHellStage();
  bool FinishScreenSeen();
  // Layer-frame angle the ball should be over; false when any spot will do.
  // With `middle`, the middle of the gap or plate rather than its nearest
  // edge; with `lookAhead`, a gap over a spot of the next layer that is safe.
  bool ChooseTarget(ringfall::round::BallController& ball, ringfall::tower::TowerController& base, float ballAngle,
                    float* target, bool middle = false, bool lookAhead = false) const;
  bool BallClearOfPlates(const ringfall::round::BallController& ball,
                         const ringfall::tower::TowerController& base) const;

  // Degrees by which the next chosen spot is missed.
  float NextAimError();

  BotSkill skill_;
  std::mt19937_64 rng_;
  int seenLayer_ = -1;       // the layer index the bot last reacted to
  float reactUntil_ = 0.0f;  // game time before which it does not act on the new layer
  float lastY_ = 0.0f;       // the ball's height a frame ago (bounce detection)
  bool falling_ = false;
  int restingFrames_ = 0;  // frames the ball has not moved up or down
  bool hasAim_ = false;
  float aim_ = 0.0f;  // layer-frame angle the bot is turning the ball to
  engine::SyntheticDrag finger_;
  bool movedLastFrame_ = false;
  bool reviveTried_ = false;     // this death's revive offer was taken up
  bool skinOfferTried_ = false;  // this new-skin offer's video was asked for
  float finishSeconds_ = 0.0f;   // how long the finish screen has been up
  float lastTurn_ = 0.0f;
};

}  // namespace ringfall::app
