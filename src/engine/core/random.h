#pragma once
// The one seedable random source. Every random draw of the game goes through
// it, so a seed replays a game exactly. The generator and its mappings are
// our own (not std:: distributions) so results agree across standard libraries.

#include <cstdint>

namespace engine {

// The generator's whole state, so a run can be resumed from a point in it.
struct RandomState {
  uint64_t seed = 1;
  uint64_t words[4] = {};
  bool operator==(const RandomState&) const = default;
};

class Random {
 public:
  static RandomState SaveState();
  // An all-zero state (which would only ever draw zeros) reseeds from its
  // seed instead.
  static void RestoreState(const RandomState& state);
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  static uint64_t Next();
};

}  // namespace engine
