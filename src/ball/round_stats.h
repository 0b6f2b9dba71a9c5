#pragma once
// Counters of play that no round event line carries, kept for tools that
// measure the game (the balance report). Main thread only; nothing in the
// game reads them.

struct RoundStats {
  // Frames of play in which the ball touched a segment: its bounces,
  // smashes, death or win. One per frame, because the physics may report a
  // landing on two segments at once in either order or as one contact.
  static inline long long bounces = 0;
  static inline int lastBounceFrame = -1;

  static void CountBounce(int frame) {
    if (frame == lastBounceFrame) return;
    lastBounceFrame = frame;
    ++bounces;
  }
  static void Reset() {
    bounces = 0;
    lastBounceFrame = -1;
  }
};
