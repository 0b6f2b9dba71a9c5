/*
 * Draws numbers from one process-wide xoshiro256** state, filled from a seed by splitmix64. Every
 * draw goes through Next, so the order of calls decides each result. No lock is taken, so callers
 * must not draw from two threads at once.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

// splitmix64 seeds xoshiro256**; both are small, fast and well studied.
uint64_t SplitMix(uint64_t& x) {
  // Advances the caller's x, so repeated calls yield different words from one seed.
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63; with 0 the right shift by 64 would be undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct GeneratorState {
  uint64_t seed = 1;
  uint64_t s[4] = {};
  // Until Seed is called, each run draws the sequence of seed 1.
  GeneratorState() { Reseed(1); }
  void Reseed(uint64_t value) {
    seed = value;
    uint64_t x = value;
    for (uint64_t& word : s) word = SplitMix(x);
  }
};

GeneratorState& State() {
  static GeneratorState state;
  return state;
}

}  // namespace

void Random::Seed(uint64_t seed) { State().Reseed(seed); }
uint64_t Random::CurrentSeed() { return State().seed; }

RandomState Random::SaveState() {
  RandomState out;
  out.seed = State().seed;
  for (int i = 0; i < 4; ++i) out.words[i] = State().s[i];
  return out;
}

void Random::RestoreState(const RandomState& state) {
  const bool zero = (state.words[0] | state.words[1] | state.words[2] | state.words[3]) == 0;
  if (zero) {
    State().Reseed(state.seed);
    return;
  }
  State().seed = state.seed;
  for (int i = 0; i < 4; ++i) State().s[i] = state.words[i];
}

uint64_t Random::Next() {
  uint64_t* s = State().s;
  // The result comes from the state before this step changes it.
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range takes no draw, so the sequence does not move.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span of two ints can overflow an int. Range(5, 8) has span 3 and adds 0
  // to 2, giving 5 to 7.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
