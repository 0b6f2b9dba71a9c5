// The balance report: worker processes play levels and hand back JSON
// lines; the report sums them per level and writes levels.csv, the plots
// and index.html. Workers that crash, hang, babble or are interrupted are
// reported, never waited on for ever.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/balance.h"
#include "app/balance/level_summary.h"
#include "app/balance/report_writer.h"
#include "app/balance/run_result.h"
#include "app/balance/worker_pool.h"
#include "app/cli_options.h"
#include "app/program.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace {

namespace fs = std::filesystem;
using ringfall::app::LevelSummary;
using ringfall::app::ParseRunResult;
using ringfall::app::RunResult;

// A file that cannot be opened reads as an empty string, so a missing report shows up in the
// callers' line counts and text searches.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The newline that ends the text adds no empty last element, so a CSV with a header and two levels
// gives exactly three lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Starts with one empty cell, so an empty line gives one cell and "a,,b" gives three, the middle
// one empty. Quotes have no meaning here. It cuts CSV rows at commas and the worker's arguments at
// spaces.
std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out(1);
  for (const char c : line) {
    if (c == sep) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

std::string Self() {
  char self[4096];
  // readlink adds no terminating zero, so one byte is kept free for the one written below.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = '\0';
  return self;
}

class BalanceReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh folder of its own, so runs of this test in other checkouts at the same time never share it.
    std::string dir = (fs::temp_directory_path() / "ringfall-balance-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; dir_ is set
    // only once the folder exists.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A worker: a shell script with `body`; "$*" holds the play's arguments.
  std::string Script(const std::string& name, const std::string& body) {
    const fs::path path = dir_ / name;
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before it is made executable and started.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0700);
    return path.string();
  }
  // A worker that plays for real: this test program, as BalanceWorkerChild.
  std::string RealWorker() {
    // The arguments travel in the environment because the command line belongs to the test
    // framework. "$*" joins them with spaces and BalanceWorkerChild splits them there again, so no
    // argument may hold a space. With exec the test program replaces the shell, so a signal sent
    // to the worker, and its exit status, are the program's own.
    return Script("real.sh", "RINGFALL_BALANCE_WORKER_ARGS=\"$*\" exec '" + Self() +
                                 "' --gtest_filter=BalanceWorkerChild.PlaysTheLevelItIsGiven");
  }
  ringfall::app::CliOptions Options(int levels, int runs, unsigned long long seed) const {
    ringfall::app::CliOptions o;
    o.balanceReport = (dir_ / "report").string();
    o.levels = levels;
    o.runs = runs;
    o.seed = seed;
    // Several workers at once, so plays can end in another order than they were started.
    o.jobs = 4;
    return o;
  }

  fs::path dir_;
};

// A canned result line for fake workers.
const char* kResult = R"({"won":true,"deaths":2,"millis":12500,"bounces":30,"smashes":1,"pickups":4,"attempts":2,)"
                      R"("pools":{"first":1,"begin":3,"hard":2,"finish":1},"deathPools":{"hard":2}})";

TEST(BalanceRunResult, ALineReadsBackExactly) {
  RunResult r;
  r.won = true;
  r.deaths = 3;
  r.seconds = 41.25;
  r.bounces = 123;
  r.smashes = 2;
  r.pickups = 7;
  r.attempts = 2;
  r.poolLayers[0] = 4;
  r.poolLayers[5] = 9;
  r.deathsByPool[5] = 3;
  // The line carries whole milliseconds, so 41.25 s travels as 41250 and comes back exactly.
  // Comparing the two lines covers the fields that are written; the checks on values below would
  // also notice one that is lost in both directions.
  const auto back = ParseRunResult(ringfall::app::ToJsonLine(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(ringfall::app::ToJsonLine(*back), ringfall::app::ToJsonLine(r));
  EXPECT_DOUBLE_EQ(back->seconds, 41.25);
  EXPECT_EQ(back->poolLayers, r.poolLayers);
  EXPECT_EQ(back->deathsByPool, r.deathsByPool);
}

TEST(BalanceRunResult, BadLinesAreRefusedWithAReason) {
  const std::string ok = kResult;
  // Swaps the first occurrence of `from` in the good line. `from` must occur there, since replace
  // throws when it is given the npos of a failed find.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = ok;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Each entry pairs a broken line with a word its error must contain, mostly the field at fault.
  // Counts must be whole, not negative and within range: 18446744073709551615 is 2^64 - 1, far
  // above an int. Matching "hard":2 with both closing braces hits deathPools, because in pools a
  // comma follows it. The last line is only spaces, yet its reason is the length, not the missing
  // object.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {ok.substr(0, ok.size() / 2), "not a JSON object"},
      {with("\"won\":true", "\"won\":1"), "won"},
      {with("\"deaths\":2", "\"deaths\":-2"), "deaths"},
      {with("\"deaths\":2", "\"deaths\":2.5"), "deaths"},
      {with("\"millis\":12500", "\"millis\":1e300"), "millis"},
      {with("\"bounces\":30", "\"bounces\":18446744073709551615"), "bounces"},
      {with("\"smashes\":1,", ""), "smashes"},
      {with("\"hard\":2}}", "\"lava\":2}}"), "deathPools"},
      {with("\"begin\":3", "\"begin\":\"3\""), "pools"},
      {with("\"deathPools\":{\"hard\":2}", "\"deathPools\":[2]"), "deathPools"},
      {std::string(ringfall::app::kMaxResultLine + 1, ' '), "too long"},
  };
  // The undamaged line must parse, or the refusals below would prove nothing about the damage.
  ASSERT_TRUE(ParseRunResult(ok));
  for (const auto& [line, why] : cases) {
    std::string error;
    EXPECT_FALSE(ParseRunResult(line, &error)) << line;
    EXPECT_NE(error.find(why), std::string::npos) << line << " -> " << error;
  }
}

TEST(BalanceSummary, HardestLevelsComeFirst) {
  // Builds a level from two plays: the first `wins` of them are won and all deaths fall in the
  // first. level(3, 1, 3, 30) is a win with 3 deaths and a loss with none, 30 s each. Finish comes
  // after the last AddPlay, when the means can be worked out.
  auto level = [](int n, int wins, int deaths, double seconds) {
    LevelSummary l;
    l.level = n;
    RunResult r;
    for (int run = 0; run < 2; ++run) {
      r.won = run < wins;
      r.deaths = run == 0 ? deaths : 0;
      r.seconds = seconds;
      ringfall::app::AddPlay(l, run, &r, "");
    }
    ringfall::app::Finish(l);
    return l;
  };
  std::vector<LevelSummary> levels = {level(1, 2, 0, 10), level(2, 0, 5, 50), level(3, 1, 3, 30), level(4, 1, 3, 40),
                                      level(5, 2, 4, 20)};
  LevelSummary failed;  // every play crashed: no results, never "hardest"
  failed.level = 6;
  ringfall::app::AddPlay(failed, 0, nullptr, "crashed (signal 11)");
  levels.push_back(failed);
  std::vector<int> order;
  for (const LevelSummary* l : ringfall::app::Hardest(levels, 4)) order.push_back(l->level);
  // Fewer wins rank first, then more deaths, then longer plays. Level 2 has no win; 4 and 3 tie on
  // one win and 3 deaths, so 40 s goes before 30 s; 5 has 4 deaths but won both plays, so it
  // follows them. Level 1 falls outside the four asked for.
  EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 5}));
  EXPECT_TRUE(levels[1].noRunWon());
  // A level without any result does not count as never won; its plays appear as failures instead,
  // with the run index 0 shown as run 1.
  EXPECT_FALSE(levels[5].noRunWon());
  EXPECT_EQ(levels[5].failures, (std::vector<std::string>{"run 1: crashed (signal 11)"}));
  EXPECT_DOUBLE_EQ(levels[1].meanSeconds, 50.0);
}

TEST_F(BalanceReport, RealPlaysGiveTheCsvTheHtmlAndTheSameFiguresForTheSameSeed) {
  const std::string worker = RealWorker();
  ringfall::app::CliOptions options = Options(2, 2, 3);
  ASSERT_EQ(ringfall::app::RunBalanceReport(options, {worker}), 0);
  const fs::path report = options.balanceReport;
  const std::vector<std::string> csv = Lines(Read(report / "levels.csv"));
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0],
            "level,runs,results,wins,deaths,mean_seconds,mean_bounces,mean_smashes,mean_pickups,pool_mix,"
            "deaths_begin,deaths_easy,deaths_mid,deaths_hard,deaths_harder,deaths_hell,deaths_first,deaths_finish,"
            "failed_runs");
  for (size_t row = 1; row < csv.size(); ++row) {
    const std::vector<std::string> cells = Split(csv[row], ',');
    // Must stop the test on a mismatch, since the checks below index cells up to 18.
    ASSERT_EQ(cells.size(), 19u) << csv[row];
    EXPECT_EQ(cells[0], std::to_string(row));
    EXPECT_EQ(cells[1], "2");             // runs
    EXPECT_EQ(cells[2], "2");             // both reported
    EXPECT_GT(std::stod(cells[5]), 1.0);  // seconds of play
    EXPECT_GT(std::stod(cells[6]), 3.0);  // bounces
    // The tower: the first layer, begin layers, the finish.
    EXPECT_NE(cells[9].find("begin:"), std::string::npos) << cells[9];
    EXPECT_NE(cells[9].find("first:1"), std::string::npos) << cells[9];
    EXPECT_NE(cells[9].find("finish:1"), std::string::npos) << cells[9];
    // Cells 10 to 17 are the eight deaths_ columns, and their sum must equal the total in cell 4.
    int byPool = 0;
    for (size_t c = 10; c < 18; ++c) byPool += std::stoi(cells[c]);
    EXPECT_EQ(byPool, std::stoi(cells[4]));  // every death has its layer's pool
    EXPECT_EQ(cells[18], "0");
  }
  const std::string html = Read(report / "index.html");
  EXPECT_NE(html.find("href=\"levels.csv\""), std::string::npos);
  EXPECT_NE(html.find("The ten hardest levels"), std::string::npos);
  // Whether gnuplot is installed depends on the machine, so deaths.png decides what is expected:
  // either all the plots exist and are shown in the page, or none is and the page gives a reason.
  const bool plots = fs::exists(report / "deaths.png");
  for (const char* png : ringfall::app::kPlotFiles) {
    EXPECT_EQ(html.find(std::string("<img src=\"") + png + "\"") != std::string::npos, plots) << png;
    EXPECT_EQ(fs::exists(report / png), plots) << png;
  }
  if (!plots) {
    EXPECT_NE(html.find("No plots: "), std::string::npos);
  }

  // The same seed again: the same figures, byte for byte.
  const std::string first = Read(report / "levels.csv");
  // Only the output folder changes. With four workers at once the plays may finish in a different
  // order this time, and the figures must not depend on it.
  options.balanceReport = (dir_ / "again").string();
  ASSERT_EQ(ringfall::app::RunBalanceReport(options, {worker}), 0);
  EXPECT_EQ(Read(fs::path(options.balanceReport) / "levels.csv"), first);
}

TEST_F(BalanceReport, ACrashingWorkerIsReportedAndTheOthersCount) {
  // Level 2's plays crash; the others send the canned line.
  const std::string worker = Script(
      "crash.sh", "case \"$*\" in *'--start-level 1 '*) echo 'about to fail' >&2; kill -SEGV $$ ;; esac\necho '" +
                      std::string(kResult) + "'");
  // --start-level counts from 0, so the script's '--start-level 1 ' is level 2. The space at the
  // end of the pattern keeps it from matching 10 or 12.
  const ringfall::app::CliOptions options = Options(3, 2, 1);
  EXPECT_EQ(ringfall::app::RunBalanceReport(options, {worker}), 1);
  const fs::path report = options.balanceReport;
  const std::vector<std::string> csv = Lines(Read(report / "levels.csv"));
  ASSERT_EQ(csv.size(), 4u);
  // Deaths are summed, 2 + 2 = 4, all in the hard column, while the rest are means per play: 12500
  // ms gives 12.50, and begin stays 3 rather than 6.
  EXPECT_EQ(csv[1], "1,2,2,2,4,12.50,30.0,1.00,4.00,begin:3 hard:2 first:1 finish:1,0,0,0,4,0,0,0,0,0");
  // Two plays asked for and none reported: the means are 0 instead of a division by zero, the pool
  // mix is empty and failed_runs is 2.
  EXPECT_EQ(csv[2], "2,2,0,0,0,0.00,0.0,0.00,0.00,,0,0,0,0,0,0,0,0,2");
  EXPECT_EQ(Split(csv[3], ',')[2], "2");
  const std::string html = Read(report / "index.html");
  const size_t run1 = html.find("level 2, run 1: crashed (signal 11");
  const size_t run2 = html.find("level 2, run 2: crashed (signal 11");
  ASSERT_NE(run1, std::string::npos);
  ASSERT_NE(run2, std::string::npos);
  EXPECT_LT(run1, run2);                                     // in run order, whichever ended first
  EXPECT_NE(html.find("about to fail"), std::string::npos);  // the worker's last words
}

TEST_F(BalanceReport, WorkersThatHangBabbleOrFailAreToldApart) {
  // In the second case the reason concerns the JSON object, not the chatter before it. In the
  // third a good result is thrown away because the exit status is not 0. The fourth prints
  // 3,000,000 bytes, which passes the output limit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"sleep 30", "killed after 1 s"},
      {"echo 'no json here'; echo '{\"won\":2}'", "sent no result (\"won\" is not true or false)"},
      {"echo '" + std::string(kResult) + "'; exit 3", "failed (exit 3)"},
      {"yes '{}' | head -c 3000000", "sent more than the output limit"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    ringfall::app::WorkerPoolSettings settings;
    settings.command = {Script("w" + std::to_string(i) + ".sh", cases[i].first)};
    settings.timeoutSeconds = 1.0;
    std::vector<ringfall::app::WorkerOutcome> outcomes;
    const auto started = std::chrono::steady_clock::now();
    // A worker that fails still lets RunWorkers return true; the failure is in the outcome. False
    // is what an interrupt gives, as the next test shows.
    ASSERT_TRUE(ringfall::app::RunWorkers(settings, {{1, 0, 7}},
                                          [&](const auto&, ringfall::app::WorkerOutcome o) { outcomes.push_back(o); }));
    // Well below the script's 30 s sleep, so waiting for the hung worker to end by itself would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].result) << cases[i].first;
    EXPECT_EQ(outcomes[0].failure.rfind(cases[i].second, 0), 0u) << outcomes[0].failure;
  }
  int status = 0;
  // With WNOHANG, waitpid gives 0 while a child still runs and a pid for one that has ended
  // unreaped; -1 means there are no children at all.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);  // nothing left unreaped
}

TEST_F(BalanceReport, AnInterruptKillsAndReapsEveryWorker) {
  // The first worker sends the report Ctrl-C; the others would play for a minute.
  ringfall::app::WorkerPoolSettings settings;
  // $PPID is this test program, as RunWorkers starts its workers from this process. The pool must
  // therefore catch SIGINT while it runs, or the signal would end the whole test program.
  settings.command = {Script("int.sh", "case \"$*\" in *'--start-level 0 '*) kill -INT $PPID ;; esac\nsleep 60")};
  settings.parallel = 3;
  std::vector<ringfall::app::WorkerJob> jobs;
  for (int level = 1; level <= 6; ++level) jobs.push_back({level, 0, 1});
  int done = 0;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(ringfall::app::RunWorkers(settings, jobs, [&](const auto&, auto) { ++done; }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  // Six jobs with three at a time: the interrupt arrives while the first ones sleep, so the
  // waiting jobs must not all be started and reported.
  EXPECT_LT(done, 6);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);  // every child reaped
  // The handler is gone again: the test program's own SIGINT handling is back.
  struct sigaction now {};
  // A null new action changes nothing and only reads the current one.
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(BalanceReport, WithoutGnuplotTheCsvAndHtmlAreWrittenAndSaySo) {
  std::vector<LevelSummary> levels(1);
  levels[0].level = 1;
  std::string error;
  // The last argument names the plotting program, so the missing case can be tested on a machine
  // that has gnuplot. The data file is written even so.
  EXPECT_FALSE(ringfall::app::WritePlots(dir_.string(), levels, &error, "ringfall-no-such-gnuplot"));
  EXPECT_EQ(error, "gnuplot was not found (install the Debian package gnuplot-nox)");
  EXPECT_TRUE(fs::exists(dir_ / "levels.dat"));
  ASSERT_TRUE(ringfall::app::WriteIndexHtml(dir_.string(), levels, {}, false, error, &error));
  const std::string html = Read(dir_ / "index.html");
  EXPECT_NE(html.find("No plots: gnuplot was not found"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
}

TEST(BalanceCommandLine, ReportFlagsAreReadAndBadValuesRefused) {
  const ringfall::app::CliResult ok = ringfall::app::ParseCommandLine(
      {"--balance-report", "out", "--levels", "3", "--runs", "2", "--jobs", "5", "--bot-skill", "0.25", "--seed", "9"});
  ASSERT_TRUE(ok.options) << ok.message;
  EXPECT_EQ(ok.options->balanceReport, "out");
  EXPECT_EQ(ok.options->levels, 3);
  EXPECT_EQ(ok.options->runs, 2);
  EXPECT_EQ(ok.options->jobs, 5);
  EXPECT_FLOAT_EQ(ok.options->botSkill, 0.25f);
  EXPECT_FALSE(ok.options->balanceWorker);
  // Defaults: one run, one worker per core, the mode's own skill.
  const ringfall::app::CliResult plain = ringfall::app::ParseCommandLine({"--headless", "--autoplay"});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->runs, 1);
  EXPECT_EQ(plain.options->jobs, 0);
  // A negative skill stands for "not given". That is why -0.1 has to be refused below: it could
  // not be told from the default.
  EXPECT_LT(plain.options->botSkill, 0.0f);
  EXPECT_TRUE(ringfall::app::ParseCommandLine({"--balance-worker"}).options->balanceWorker);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--bot-skill", "1.5"}, {"--bot-skill", "-0.1"}, {"--runs", "0"}, {"--jobs", "-1"}, {"--balance-report"}}) {
    const ringfall::app::CliResult r = ringfall::app::ParseCommandLine(bad);
    EXPECT_FALSE(r.options) << bad[0];
    // Code 2 marks a command that cannot be carried out, apart from the 1 a report returns when
    // some plays failed.
    EXPECT_EQ(r.exitCode, 2) << bad[0];
  }
  // The worker flag is not offered in the help.
  const ringfall::app::CliResult help = ringfall::app::ParseCommandLine({"--help"});
  EXPECT_EQ(help.message.find("--balance-worker"), std::string::npos);
  EXPECT_NE(help.message.find("--balance-report"), std::string::npos);
}

TEST_F(BalanceReport, ReportWithoutLevelsOrWithAnUnusableFolderExitsWithTwo) {
  ringfall::app::CliOptions none = Options(0, 1, 1);
  EXPECT_EQ(ringfall::app::RunBalanceReport(none, {"/bin/true"}), 2);
  std::ofstream(dir_ / "file") << "x";
  ringfall::app::CliOptions blocked = Options(1, 1, 1);
  // A folder cannot be created below a plain file even by root, so this fails whoever runs the
  // test, unlike a folder without write permission.
  blocked.balanceReport = (dir_ / "file" / "report").string();  // under a plain file
  EXPECT_EQ(ringfall::app::RunBalanceReport(blocked, {"/bin/true"}), 2);
}

TEST(BalanceHtml, TextIsEscaped) {
  // The page quotes what workers print, so markup in it must show as text. The & of an entity just
  // written must not be escaped again: < becomes &lt; and not &amp;lt;.
  EXPECT_EQ(ringfall::app::HtmlEscape("<b a=\"1\">'x' & y</b>"),
            "&lt;b a=&quot;1&quot;&gt;&#39;x&#39; &amp; y&lt;/b&gt;");
}

TEST(BalanceJobs, SeedsDifferPerLevelAndRunAndRepeat) {
  using ringfall::app::JobSeed;
  // The same seed, level and run must give the same play, which the repeated report relies on.
  // Changing any one of the three changes the seed here, so the runs of a level are not copies of
  // one game.
  EXPECT_EQ(JobSeed(1, 5, 0), JobSeed(1, 5, 0));
  EXPECT_NE(JobSeed(1, 5, 0), JobSeed(1, 5, 1));
  EXPECT_NE(JobSeed(1, 5, 0), JobSeed(1, 6, 0));
  EXPECT_NE(JobSeed(1, 5, 0), JobSeed(2, 5, 0));
}

// Not a test of its own: the body of a real worker when the report tests
// start this program as one (RINGFALL_BALANCE_WORKER_ARGS holds the play's
// arguments); skipped otherwise.
class BalanceWorkerChild : public ::testing::Test {};

TEST_F(BalanceWorkerChild, PlaysTheLevelItIsGiven) {
  const char* args = std::getenv("RINGFALL_BALANCE_WORKER_ARGS");
  if (!args) GTEST_SKIP() << "runs only as a balance report's worker";
  // Undoes the joining by "$*" in RealWorker, then reads the arguments with the program's own
  // parser, so a flag the report passes but the parser does not know fails here.
  const ringfall::app::CliResult cli = ringfall::app::ParseCommandLine(Split(args, ' '));
  ASSERT_TRUE(cli.options) << cli.message;
  engine::Log::SetEchoEnabled(false);
  // The result goes to the same output as the test framework's banner, so the pool has to find it
  // among other lines. A failed check makes this program exit with 1, which the report counts as a
  // failed play.
  EXPECT_EQ(ringfall::app::RunBalanceWorker(*cli.options), 0);
}

}  // namespace
