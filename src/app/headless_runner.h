#pragma once
// Runs the game without a window at full speed on a fixed step: a plain run
// starts a level and reports the built tower; an autoplay run lets the bot
// play a number of levels and prints one summary line.

#include <string>
#include <vector>

#include "app/cli_options.h"

namespace replay {
class Recorder;
}

namespace ringfall::app {

inline constexpr float kHeadlessStep = 1.0f / 60.0f;

// How long the bot keeps at one level.
struct AutoplayLimits {
  int attemptsPerLevel = 5;       // rounds before the run moves on without the level
  float attemptSeconds = 180.0f;  // game seconds of one round before the bot goes home and retries
};

struct AutoplayResult {
  int levels = 0;
  int won = 0;
  int deaths = 0;
  bool internalError = false;
  std::vector<int> deathsPerLevel;  // one entry per level played, in order
  long long frames = 0;             // frames played, at kHeadlessStep each
  std::string summary;              // "levels won: W/N, deaths: D, seed: S"
  // With cash rewards on: "red packets: earned E, opened O, withdrawals W,
  // balance shown B元"; empty when the red-packet client never started.
  std::string redPackets;
};

// With cash rewards on against a server (the run's --server), the layers
// after which the bot ends a fall on a plate, so long falls ask for packets;
// 0 otherwise.
int CashLandingLayers(const CliOptions& options);

// The summary line of an autoplay run.
std::string AutoplaySummary(int won, int levels, int deaths, unsigned long long seed);

// Plays `options.levels` levels through the game scene with the bot. Every
// round event goes to `events` when given; a `recorder` records the run
// (taken once this returns). The engine must be prepared (PrepareRun).
AutoplayResult RunAutoplay(const CliOptions& options, std::vector<std::string>* events = nullptr,
                           const AutoplayLimits& limits = {}, replay::Recorder* recorder = nullptr);

// Loads the game scene, ticks the engine and prints what was loaded (or, with
// --autoplay --levels, plays and prints the summary). Returns the exit code.
int RunHeadless(const CliOptions& options);

}  // namespace ringfall::app
