#pragma once
// Confetti: the win's shower of paper, drawn on a canvas of its own above
// every screen of the game (not above a full-screen ad), switched on only
// while it falls. Burst() throws
// `kPieces` coloured pieces from the top edge; they fall, sway and spin for
// `seconds`, then are removed. Their paths come from a generator of its
// own, so the game's random source is left as it was.

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

class Confetti final : public engine::Cloneable<Confetti> {
 public:
  static constexpr int kPieces = 70;
  static constexpr int kSortingOrder = 80;  // over the menu panels, under the ad overlay
  float seconds = 2.6f;

  // A confetti canvas, ready to burst.
  static Confetti* Create();
  void Burst();
  bool falling() const { return elapsed_ < seconds && pieces_ > 0; }

  void Update() override;

 private:
  float Next();  // [0, 1)
  struct Piece {
    float x, y, fall, swayAmp, swayRate, spin, phase;
  };
  std::vector<Piece> paths_;
  uint32_t state_ = 0x2545F491u;
  float elapsed_ = 0.0f;
  int pieces_ = 0;
};
