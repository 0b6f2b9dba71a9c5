// The balance report from the command line: the jobs, the pool of workers,
// the summary and the files.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/autoplay_bot.h"
#include "app/balance/balance.h"
#include "app/balance/level_summary.h"
#include "app/balance/progress_bar.h"
#include "app/balance/report_writer.h"
#include "app/balance/worker_pool.h"
#include "app/headless_runner.h"

namespace app {

// Arguments and folder are checked before a worker starts. Each outcome then passes through the
// callback into its level's summary, and the files are written only once the pool reports that it
// completed.
int RunBalanceReport(const CliOptions& options, const std::vector<std::string>& workerCommand) {
  namespace fs = std::filesystem;
  using namespace balance;
  if (options.levels <= 0) {
    std::fprintf(stderr, "ringfall: --balance-report needs --levels N (1 or more)\n");
    return 2;
  }
  std::error_code ec;
  // A folder that already exists is no error here, so a report can go into the same place again.
  fs::create_directories(options.balanceReport, ec);
  if (ec || !fs::is_directory(options.balanceReport, ec)) {
    std::fprintf(stderr, "ringfall: cannot make the report folder %s\n", options.balanceReport.c_str());
    return 2;
  }
  // Negative means no skill was given; 0 is a real level, the beginner, and is kept.
  const float skill = options.botSkill < 0.0f ? kHumanBotSkill : options.botSkill;
  WorkerPoolSettings settings;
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
  // Added after either branch, so a caller's own worker command gets the skill too.
  settings.command.insert(settings.command.end(), {"--bot-skill", std::to_string(skill)});
  // hardware_concurrency may return 0 when the count is unknown; the pool still gets one worker.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  settings.parallel = options.jobs > 0 ? options.jobs : static_cast<int>(cores);

  std::vector<WorkerJob> jobs;
  // Sized up front so that level N sits at index N - 1 and outcomes can arrive in any order.
  std::vector<LevelSummary> levels(static_cast<size_t>(options.levels));
  for (int level = 1; level <= options.levels; ++level) {
    levels[static_cast<size_t>(level - 1)].level = level;
    // 3 levels with 2 runs give 6 jobs: level 1 runs 0 and 1, then level 2, and so on. Runs count
    // from 0 here; AddPlay adds one for its failure text.
    for (int run = 0; run < options.runs; ++run) jobs.push_back({level, run, JobSeed(options.seed, level, run)});
  }
  ProgressBar progress(static_cast<int>(jobs.size()), isatty(STDERR_FILENO) == 1, stderr);
  int done = 0, failed = 0;
  const auto started = std::chrono::steady_clock::now();
  const bool complete = RunWorkers(settings, jobs, [&](const WorkerJob& job, WorkerOutcome outcome) {
    ++done;
    if (!outcome.result) ++failed;
    // The pointer leads into this call's outcome, so it is good only during the call; null tells
    // AddPlay to record the failure text instead.
    AddPlay(levels[static_cast<size_t>(job.level - 1)], job.run, outcome.result ? &*outcome.result : nullptr,
            outcome.failure);
    progress.Update(done, failed);
  });
  progress.Finish();
  // Leaves before the sums are divided, so no averages over part of the plays get written.
  if (!complete) {
    std::fprintf(stderr, "ringfall: balance report interrupted after %d of %zu plays; nothing written\n", done,
                 jobs.size());
    return 130;
  }
  for (LevelSummary& l : levels) Finish(l);

  ReportInfo info;
  info.levels = options.levels;
  info.runs = options.runs;
  info.seed = options.seed;
  info.botSkill = skill;
  info.attempts = AutoplayLimits{}.attemptsPerLevel;
  info.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string error;
  if (!WriteLevelsCsv(options.balanceReport, levels, &error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  std::string plotNote;
  // Plots are optional: without them the page is still written, given the note, and the exit code
  // stays the same. A failed CSV or page ends with 2.
  const bool plots = WritePlots(options.balanceReport, levels, &plotNote);
  if (!plots) std::fprintf(stderr, "ringfall: no plots: %s\n", plotNote.c_str());
  if (!WriteIndexHtml(options.balanceReport, levels, info, plots, plotNote, &error)) {
    std::fprintf(stderr, "ringfall: %s\n", error.c_str());
    return 2;
  }
  int unwon = 0;
  // A level whose plays all failed has no results and is not counted as unwon; it shows up in the
  // failed count.
  for (const LevelSummary& l : levels) unwon += l.noRunWon() ? 1 : 0;
  std::printf("balance report: %d levels x %d runs in %.1f s, %d plays failed, %d levels no run won; see %s\n",
              options.levels, options.runs, info.wallSeconds, failed, unwon,
              (fs::path(options.balanceReport) / "index.html").string().c_str());
  for (const LevelSummary& l : levels) {
    for (const std::string& f : l.failures) std::fprintf(stderr, "ringfall: level %d %s\n", l.level, f.c_str());
  }
  std::fflush(stdout);
  // Levels that no run won do not change the exit code; only failed plays do.
  return failed > 0 ? 1 : 0;
}

}  // namespace app
