#pragma once
// The balance report: `ringfall --balance-report DIR --levels N --seed S
// [--runs K]` plays levels 1..N K times each with the autoplay bot, one
// child process of this program per play (each with its own scene, clock
// and temporary profile), and writes levels.csv, gnuplot plots and an
// index.html into DIR. This folder owns the worker side (one play, its
// result as a JSON line on stdout), the process pool, the per-level
// summary, the writers and the geometric solvability check of level towers.
// It calls the headless runner and the bot (app), the game's round events
// and counters (ball), the tower (tower) and POSIX process calls.

#include <string>
#include <vector>

#include <string>
#include <vector>

#include "app/cli_options.h"

namespace ringfall::app {

// The report as the command line asks for it; returns the exit code (0: all
// plays finished and the report is written; 1: written, but some plays
// failed; 2: bad arguments or DIR unusable; 130: interrupted). The workers
// are this program with --balance-worker, or `workerCommand` when given
// (tests): a program and its leading arguments, to which the report appends
// --bot-skill and each play --start-level, --seed and --profile-dir.
int RunBalanceReport(const CliOptions& options, const std::vector<std::string>& workerCommand = {});

// One play of a report (the hidden --balance-worker flag): level
// options.startLevel + 1 with options.seed and options.botSkill in the
// profile folder options.profileDir; prints the result line on stdout.
int RunBalanceWorker(const CliOptions& options);

}  // namespace ringfall::app
