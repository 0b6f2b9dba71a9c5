#pragma once
// Runs jobs as child processes, a few at a time: each child gets a fresh
// temporary folder, writes its result on stdout (a pipe) and its messages
// to a log in that folder. Every child is reaped; one that crashes, exits
// with an error, sends no result or overruns its time is reported as such.
// SIGINT and SIGTERM during a run kill the children (their whole process
// group) and end the run; children also die with this process.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/run_result.h"

namespace ringfall::app {

struct WorkerJob {
  int level = 1;  // as shown, 1-based
  int run = 0;
  std::uint64_t seed = 0;
  int hellStage = 0;  // above 0: the job plays this hell stage (with --hell-stage) instead of `level`
};

struct WorkerOutcome {
  std::optional<RunResult> result;
  std::string failure;  // why there is no result: "crashed (signal 11)", ...
};

struct WorkerPoolSettings {
  // The program and its leading arguments; each job appends
  // --start-level (or --hell-stage), --seed and --profile-dir.
  std::vector<std::string> command;
  int parallel = 1;
  double timeoutSeconds = 900.0;  // wall time of one child
  size_t maxOutputBytes = 1 << 20;
};

// Runs `jobs`, calling `done` on this thread as each one ends (in the order
// they end). Returns false when interrupted (some jobs never ran).
bool RunWorkers(const WorkerPoolSettings& settings, const std::vector<WorkerJob>& jobs,
                const std::function<void(const WorkerJob&, WorkerOutcome)>& done);

// Text of a wait status: "crashed (signal 11, Segmentation fault)", "failed (exit 3)".
std::string DescribeExit(int status);

// The path of this program (/proc/self/exe resolved); empty when unknown.
std::string SelfProgram();

// Seed of play `run` of `level`, mixed from the report's seed.
std::uint64_t JobSeed(std::uint64_t seed, int level, int run);

}  // namespace ringfall::app
