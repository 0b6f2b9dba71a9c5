#pragma once
// Counters of play that no round event line carries, kept for tools that
// measure the game (the balance report). Main thread only; nothing in the
// game reads them.

struct RoundStats {
  static inline long long contacts = 0;  // contacts of the ball with a segment: bounces, smashes, deaths, wins

  static void Reset() { contacts = 0; }
};
