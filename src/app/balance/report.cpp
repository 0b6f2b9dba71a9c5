// The balance report from the command line: the jobs, the pool of workers,
// the summary, the check against the target curve and the files.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/autoplay_bot.h"
#include "app/balance/balance.h"
#include "app/balance/curve_target.h"
#include "app/balance/level_summary.h"
#include "app/balance/progress_bar.h"
#include "app/balance/report_writer.h"
#include "app/balance/worker_pool.h"
#include "app/headless_runner.h"
#include "data/game_config.h"
#include "engine/core/resources.h"
#include "menus/hell_stage_rules.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

// Exit status for a curve that misses its target, kept apart from 1 (failed plays), 2 (setup or
// writing failed) and 130 (interrupted).
constexpr int kCurveMissed = 4;

// The plays of one skill: levels 1..N and, when asked, every hell stage.
struct SkillPlays {
  // Entry i holds level or stage i + 1; `hell` is empty when no stages were asked for.
  std::vector<LevelSummary> levels, hell;
  int failed = 0;
  // RunWorkers' return value; when false the caller drops these plays instead of reporting on
  // them.
  bool complete = true;
  double wallSeconds = 0.0;
};

// Plays every job of one skill and returns finished summaries. `settings` is taken by value
// because the skill is appended to its command; with a shared copy the arguments would pile up
// from one skill to the next.
SkillPlays PlaySkill(WorkerPoolSettings settings, float skill, int levelCount, int hellCount, int runs,
                     std::uint64_t seed) {
  settings.command.insert(settings.command.end(), {"--bot-skill", std::to_string(skill)});
  SkillPlays out;
  out.levels.resize(static_cast<size_t>(levelCount));
  out.hell.resize(static_cast<size_t>(hellCount));
  std::vector<WorkerJob> jobs;
  for (int level = 1; level <= levelCount; ++level) {
    out.levels[static_cast<size_t>(level - 1)].level = level;
    // The last field is the hell stage, and 0 marks an ordinary level. `run` counts from 0 here,
    // while AddPlay adds 1 for its failure texts.
    for (int run = 0; run < runs; ++run) jobs.push_back({level, run, JobSeed(seed, level, run), 0});
  }
  for (int stage = 1; stage <= hellCount; ++stage) {
    out.hell[static_cast<size_t>(stage - 1)].level = stage;
    // Seeds apart from the levels': a stage is not level `stage` replayed.
    for (int run = 0; run < runs; ++run)
      jobs.push_back({stage, run, JobSeed(seed ^ 0x6865'6c6cULL, stage, run), stage});
  }
  // The total covers both kinds of job: 300 levels and 20 stages at 5 runs make 1600 plays.
  // Progress goes to stderr, so stdout carries only the results.
  ProgressBar progress(static_cast<int>(jobs.size()), isatty(STDERR_FILENO) == 1, stderr);
  int done = 0;
  const auto started = std::chrono::steady_clock::now();
  out.complete = RunWorkers(settings, jobs, [&](const WorkerJob& job, WorkerOutcome outcome) {
    ++done;
    if (!outcome.result) ++out.failed;
    // Levels and stages both number from 1, so only `hellStage` tells which list a job belongs to.
    // The slot comes from the job itself, so the order in which plays end does not matter.
    std::vector<LevelSummary>& list = job.hellStage > 0 ? out.hell : out.levels;
    AddPlay(list[static_cast<size_t>(job.level - 1)], job.run, outcome.result ? &*outcome.result : nullptr,
            outcome.failure);
    progress.Update(done, out.failed);
  });
  progress.Finish();
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Only now are all plays added; finishing a level twice would divide its means twice.
  for (LevelSummary& l : out.levels) Finish(l);
  for (LevelSummary& l : out.hell) Finish(l);
  return out;
}

// Writes one skill's files into `dir`; false (with the message printed) when
// a file cannot be written.
bool WriteSkill(const std::string& dir, const SkillPlays& plays, const ReportInfo& info, const CurveTarget& target,
                const std::vector<CurveMiss>* misses) {
  // The overload with an error code reports a filesystem error through `ec` instead of throwing.
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string error;
  // The hell table is written only when stages were played, under its own name so that it does not
  // replace the levels' table.
  if (!WriteLevelsCsv(dir, plays.levels, &error) ||
      (!plays.hell.empty() && !WriteLevelsCsv(dir, plays.hell, &error, "hell.csv"))) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return false;
  }
  const std::vector<CurveBlock> band = target.BlocksOf(info.botSkill);
  std::string plotNote;
  // Missing plots do not fail the report: the note is printed and also handed to the index page.
  const bool plots = WritePlots(dir, plays.levels, &plotNote, "gnuplot", band);
  if (!plots) std::fprintf(stderr, "ringfall: no plots: %s\n", plotNote.c_str());
  CurveView curve;
  curve.band = band;
  curve.outside = LevelsOutsideBand(target, info.botSkill, plays.levels);
  curve.hell = &plays.hell;
  // Null means the curve was not checked, whereas an empty list means it was checked and held.
  curve.misses = misses;
  if (!WriteIndexHtml(dir, plays.levels, info, plots, plotNote, &error, &curve)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return false;
  }
  for (const LevelSummary& l : plays.levels) {
    for (const std::string& f : l.failures) std::fprintf(stderr, "ringfall: level %d %s\n", l.level, f.c_str());
  }
  for (const LevelSummary& l : plays.hell) {
    for (const std::string& f : l.failures) std::fprintf(stderr, "ringfall: hell stage %d %s\n", l.level, f.c_str());
  }
  return true;
}

}  // namespace

// Checks the options and the target first, then plays, checks and writes one skill after another,
// and last an index over the skills if there are several. Problems that would make the run
// pointless return 2 before any worker starts.
int RunBalanceReport(const CliOptions& options, const std::vector<std::string>& workerCommand) {
  if (options.levels <= 0) {
    std::fprintf(stderr, "ringfall: --balance-report needs --levels N (1 or more)\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(options.balanceReport, ec);
  // The return value of create_directories is no use here, as it is also false for a folder that
  // already exists; the error code and the folder test decide instead.
  if (ec || !fs::is_directory(options.balanceReport, ec)) {
    std::fprintf(stderr, "ringfall: cannot make the report folder %s\n", options.balanceReport.c_str());
    return 2;
  }
  CurveTarget target;
  if (const auto text = engine::Resources::Load(kCurveTargetResource)) target = ParseCurveTarget(*text);
  for (const std::string& p : target.problems) std::fprintf(stderr, "ringfall: curve target %s\n", p.c_str());
  // Without --check-curve a missing or partly skipped target is tolerated. With it, a single
  // skipped line stops the run, because a rule left out could let a bad curve pass.
  if (options.checkCurve && (target.empty() || !target.problems.empty())) {
    std::fprintf(stderr, "ringfall: --check-curve needs a sound curve target (resource %s)\n", kCurveTargetResource);
    return 2;
  }

  WorkerPoolSettings settings;
  // A command handed in by the caller replaces the default of starting this same program as a
  // headless worker.
  if (!workerCommand.empty()) {
    settings.command = workerCommand;
  } else {
    const std::string self = SelfProgram();
    if (self.empty()) {
      std::fprintf(stderr, "ringfall: cannot find this program to start the workers\n");
      return 2;
    }
    settings.command = {self, "--headless", "--balance-worker"};
  }
  // hardware_concurrency may return 0 when the number is unknown, hence at least one worker.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  settings.parallel = options.jobs > 0 ? options.jobs : static_cast<int>(cores);

  // The skills: the one asked for; with --check-curve and none asked, every skill of the target.
  std::vector<float> skills;
  // A negative `botSkill` means none was asked for. Without --check-curve that falls back to
  // `kHumanBotSkill`.
  if (options.botSkill >= 0.0f || !options.checkCurve) {
    skills.push_back(options.botSkill < 0.0f ? kHumanBotSkill : options.botSkill);
  } else {
    skills = target.Skills();
  }
  // The target's own run count applies only when checking and when no count was given; an explicit
  // count wins even if it is too low, with just the warning below.
  const int runs = options.checkCurve && !options.runsGiven ? target.runs : options.runs;
  if (options.checkCurve && runs < target.runs) {
    std::fprintf(stderr, "ringfall: %d runs a level; the target's figures are stable from %d\n", runs, target.runs);
  }
  // Hell stages are played only for the check, since the hell rule compares them with the levels.
  const int hellCount = options.checkCurve ? ringfall::menus::HellStageCount(GameConfig::helldata()) : 0;

  std::vector<SkillSummary> summaries;
  int failed = 0, missCount = 0;
  for (const float skill : skills) {
    if (skills.size() > 1) std::fprintf(stderr, "balance report: bot skill %.2f\n", static_cast<double>(skill));
    const SkillPlays plays = PlaySkill(settings, skill, options.levels, hellCount, runs, options.seed);
    // Tested before anything of this skill is checked or written, because partial figures would
    // look like real ones. 130 is the shell's usual status for a program ended by Ctrl-C.
    if (!plays.complete) {
      std::fprintf(stderr, "ringfall: balance report interrupted; nothing written\n");
      return 130;
    }
    failed += plays.failed;
    ReportInfo info;
    info.levels = options.levels;
    info.runs = runs;
    info.seed = options.seed;
    info.botSkill = skill;
    info.attempts = AutoplayLimits{}.attemptsPerLevel;
    info.wallSeconds = plays.wallSeconds;
    std::vector<CurveMiss> misses;
    if (options.checkCurve) misses = CheckCurve(target, skill, plays.levels, plays.hell);
    // Added up over the skills, so a miss in any one of them decides the exit status at the end.
    missCount += static_cast<int>(misses.size());
    // Several skills get a sub-folder each so their files do not overwrite one another; a single
    // skill writes straight into the report folder.
    const std::string dir = skills.size() > 1 ? (fs::path(options.balanceReport) / SkillFolder(skill)).string()
                                              : options.balanceReport;
    if (!WriteSkill(dir, plays, info, target, options.checkCurve ? &misses : nullptr)) return 2;
    int unwon = 0;
    for (const LevelSummary& l : plays.levels) unwon += l.noRunWon() ? 1 : 0;
    if (skills.size() > 1) std::printf("skill %.2f: ", static_cast<double>(skill));
    std::printf("balance report: %d levels x %d runs in %.1f s, %d plays failed, %d levels no run won; see %s\n",
                options.levels, runs, plays.wallSeconds, plays.failed, unwon,
                (fs::path(dir) / "index.html").string().c_str());
    for (const CurveMiss& m : misses) std::printf("curve: %s\n", m.text.c_str());
    // The sub-folder name is the same as the one used for `dir`, which keeps the index in step
    // with the folders. Blocks and shares share one order, so they pair up by position.
    summaries.push_back({skill, SkillFolder(skill), target.BlocksOf(skill), BlockShares(target, skill, plays.levels),
                         static_cast<int>(misses.size())});
  }
  if (skills.size() > 1) {
    std::string error;
    if (!WriteSkillsIndex(options.balanceReport, summaries, options.levels, runs, options.seed, &error)) {
      std::fprintf(stderr, "ringfall: %s\n", error.c_str());
      return 2;
    }
  }
  if (options.checkCurve) {
    // The first format has no placeholder; printf ignores the surplus argument.
    std::printf(missCount == 0 ? "curve: within the target\n" : "curve: %d misses of the target\n", missCount);
  }
  std::fflush(stdout);
  // Failed plays outrank curve misses: with both, the status is 1, as figures with plays missing
  // are no firm verdict on the curve.
  if (failed > 0) return 1;
  return missCount > 0 ? kCurveMissed : 0;
}

}  // namespace ringfall::app
