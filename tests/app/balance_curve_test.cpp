// The target curve: its file is read defensively, the check names every way
// a measured curve leaves it, and a report with --check-curve plays the hell
// stages, draws the band, lists the levels outside it and exits with 4.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/balance.h"
#include "app/balance/curve_target.h"
#include "app/balance/report_writer.h"
#include "app/cli_options.h"
#include "data/game_config.h"
#include "engine/core/resources.h"
#include "menus/hell_stage_rules.h"

namespace {

namespace fs = std::filesystem;
using ringfall::app::CheckCurve;
using ringfall::app::CurveMiss;
using ringfall::app::CurveTarget;
using ringfall::app::LevelSummary;
using ringfall::app::ParseCurveTarget;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Levels 1..n, each `runs` plays of which `wins[i]` were won (the last value
// repeats), with one death per lost play.
std::vector<LevelSummary> Levels(int n, int runs, std::vector<int> wins) {
  std::vector<LevelSummary> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    LevelSummary& l = out[static_cast<size_t>(i)];
    l.level = i + 1;
    l.runs = l.results = runs;
    l.wins = wins[std::min(static_cast<size_t>(i), wins.size() - 1)];
    l.deaths = runs - l.wins;
  }
  return out;
}

std::string Texts(const std::vector<CurveMiss>& misses) {
  std::string out;
  for (const CurveMiss& m : misses) out += m.text + "\n";
  return out;
}

TEST(CurveTarget, TheShippedTargetIsSoundAndCoversEverySkill) {
  const auto text = engine::Resources::Load(ringfall::app::kCurveTargetResource);
  ASSERT_TRUE(text) << "the target curve is a packaged resource";
  const CurveTarget t = ParseCurveTarget(*text);
  EXPECT_TRUE(t.problems.empty()) << t.problems.front();
  EXPECT_GE(t.runs, 8);
  const std::vector<float> skills = t.Skills();
  ASSERT_EQ(skills.size(), 3u);
  EXPECT_FLOAT_EQ(skills[0], 0.3f);
  EXPECT_FLOAT_EQ(skills[1], 0.5f);
  EXPECT_FLOAT_EQ(skills[2], 0.8f);
  // Each skill's blocks are 25 levels long and cover 1..300 without a hole.
  for (const float skill : skills) {
    int next = 1;
    for (const auto& b : t.BlocksOf(skill)) {
      EXPECT_EQ(b.first, next) << skill;
      EXPECT_EQ(b.last - b.first, 24) << skill;
      next = b.last + 1;
    }
    EXPECT_EQ(next, 301) << skill;
  }
}

TEST(CurveTarget, BadLinesAreSkippedWithTheirLineAndGoodOnesKept) {
  const CurveTarget t = ParseCurveTarget(
      "# comment\n"
      "runs,6\n"
      "block,0.5,1,25,0.9,1.0   # trailing comment\n"
      "block,0.5,30,20,0.1,0.2\n"  // last before first
      "block,0.5,1,25,0.8,0.7\n"   // max below min
      "block,1.5,1,25,0.1,0.2\n"   // skill out of range
      "level_min,0.8,1.2\n"        // share above 1
      "first_death,0.3,8,3\n"      // high below low
      "cliff,0.5\n"                // no step
      "speed,0.5,1\n"              // unknown rule
      "runs,0\n"                   // no plays
      "hell,0.5,0.05\r\n"
      "block,0.5,26,50,nan,1\n"
      "level_min,0.8,0.6");
  EXPECT_EQ(t.runs, 6);
  ASSERT_EQ(t.blocks.size(), 1u);
  EXPECT_EQ(t.blocks[0].last, 25);
  ASSERT_EQ(t.hell.size(), 1u);
  ASSERT_EQ(t.levelMin.size(), 1u);
  EXPECT_DOUBLE_EQ(t.levelMin[0].a, 0.6);
  ASSERT_EQ(t.problems.size(), 9u);
  EXPECT_EQ(t.problems[0].rfind("line 4: ", 0), 0u) << t.problems[0];
  EXPECT_EQ(t.problems[8].rfind("line 13: ", 0), 0u) << t.problems[8];
  EXPECT_NE(t.problems[6].find("unknown rule \"speed\""), std::string::npos) << t.problems[6];
  EXPECT_TRUE(ParseCurveTarget("").empty());
}

TEST(CurveCheck, EachRuleNamesItsMiss) {
  const CurveTarget t = ParseCurveTarget(
      "block,0.5,1,10,0.80,1.00\nblock,0.5,11,20,0.40,0.60\n"
      "level_min,0.5,0.25\nfirst_death,0.5,3,8\ncliff,0.5,0.5\nspecial,0.5,0.02\nhell,0.5,0.05\n");
  const auto hellOf = [](std::vector<int> wins) { return Levels(static_cast<int>(wins.size()), 10, wins); };
  // 1..20: the first three won always (level 3 loses one play), then 90 %, 50 %.
  auto good = [] {
    auto l = Levels(20, 10, {10, 10, 9, 9, 9, 9, 9, 9, 9, 9, 5});
    return l;
  };
  EXPECT_EQ(Texts(CheckCurve(t, 0.5f, good(), hellOf({2, 0}))), "");
  // Another skill: no rule applies.
  EXPECT_EQ(Texts(CheckCurve(t, 0.3f, Levels(20, 10, {0}), {})), "");

  struct Case {
    const char* name;
    std::function<void(std::vector<LevelSummary>&, std::vector<LevelSummary>&)> change;
    const char* miss;  // part of the one miss expected
  } cases[] = {
      {"a block too easy",
       [](auto& l, auto&) {
         for (int i = 10; i < 20; ++i) l[i].wins = 8, l[i].deaths = 2;
       },
       "skill 0.50 levels 11-20: 80.0 % won, target 40.0 % to 60.0 %"},
      {"a level below the floor", [](auto& l, auto&) { l[14].wins = 2; }, "skill 0.50 level 15: 20.0 % won"},
      {"a death on level 1", [](auto& l, auto&) { l[0].deaths = 1; }, "first death on level 1, target 3 to 8"},
      {"no death until 9",
       [](auto& l, auto&) {
         for (int i = 2; i < 8; ++i) l[i].wins = 10, l[i].deaths = 0;
       },
       "first death on level 9"},
      {"a cliff", [](auto& l, auto&) { l[5].wins = 3; }, "level 6 is a cliff: 30.0 % won, its neighbours 88.0 %"},
      {"easy hell stages", [](auto&, auto& h) { h[0].wins = h[1].wins = 7; },
       "hell stages 70.0 % won, levels 1-20 71.0 %"},
      {"hell stages with few deaths", [](auto&, auto& h) { h[0].deaths = h[1].deaths = 0; },
       "hell stages 0.00 deaths per play, levels 1-20 0.29"},
      {"easy challenge levels",
       [](auto& l, auto&) {
         l[13].levelType = 1;
         l[16].levelType = 1;
         l[13].wins = l[16].wins = 7;
       },
       "challenge levels 70.0 % won, the normal levels around them 55.0 %"},
  };
  for (const Case& c : cases) {
    auto levels = good();
    auto hell = hellOf({2, 0});
    c.change(levels, hell);
    const std::vector<CurveMiss> misses = CheckCurve(t, 0.5f, levels, hell);
    ASSERT_EQ(misses.size(), 1u) << c.name << ":\n" << Texts(misses);
    EXPECT_NE(misses[0].text.find(c.miss), std::string::npos) << c.name << ": " << misses[0].text;
  }
  // Harder challenge levels pass; hell not played is a miss of its own.
  auto levels = good();
  levels[13].levelType = levels[16].levelType = 1;
  levels[13].wins = levels[16].wins = 3;
  const std::string hard = Texts(CheckCurve(t, 0.5f, levels, {}));
  EXPECT_EQ(hard.find("challenge"), std::string::npos) << hard;
  EXPECT_NE(hard.find("the hell stages were not played"), std::string::npos) << hard;
  // The levels outside their block's band, for the report's list.
  levels = good();
  levels[1].wins = 7;   // 70 % in a block of 80..100
  levels[12].wins = 9;  // 90 % in a block of 40..60
  EXPECT_EQ(ringfall::app::LevelsOutsideBand(t, 0.5f, levels), (std::vector<int>{2, 13}));
}

class CurveReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: the cases of this fixture run at the same time under ctest.
    std::string pattern = (fs::temp_directory_path() / "ringfall-curve-report-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    engine::Resources::Override(ringfall::app::kCurveTargetResource, {});
    engine::Resources::ClearOverrides();
    fs::remove_all(dir_);
  }
  // A worker that logs its arguments and wins every play but those of level 2.
  std::string Worker() {
    const fs::path path = dir_ / "worker.sh";
    std::ofstream(path) << "#!/bin/sh\necho \"$*\" >> '" << (dir_ / "args.txt").string() << "'\n"
                        << "case \"$*\" in *'--start-level 1 '*) won=false ;; *) won=true ;; esac\n"
                        << "echo '{\"won\":'$won',\"deaths\":1,\"millis\":20000,\"bounces\":30,\"smashes\":1,"
                        << "\"pickups\":0,\"attempts\":2,\"type\":0,\"pools\":{\"first\":1,\"begin\":3,\"finish\":1},"
                        << "\"deathPools\":{\"begin\":1}}'\n";
    chmod(path.c_str(), 0700);
    return path.string();
  }
  fs::path dir_;
};

TEST_F(CurveReport, CheckCurvePlaysEverySkillAndTheHellStagesAndExitsWithFour) {
  engine::Resources::Override(ringfall::app::kCurveTargetResource,
                              std::string("runs,2\nblock,0.3,1,3,0.5,1.0\nblock,0.6,1,3,0.9,1.0\nhell,0.6,0.05\n"));
  ringfall::app::CliOptions o;
  o.balanceReport = (dir_ / "report").string();
  o.levels = 3;
  o.seed = 5;
  o.jobs = 2;
  o.checkCurve = true;
  EXPECT_EQ(ringfall::app::RunBalanceReport(o, {Worker()}), 4);
  const int stages = ringfall::menus::HellStageCount(GameConfig::helldata());
  EXPECT_EQ(stages, GameConfig::helldata().length);
  ASSERT_GT(stages, 0);
  // Two skills x (3 levels + every stage) x 2 runs, each with its skill and its level or stage.
  const std::string args = Read(dir_ / "args.txt");
  size_t lines = 0, hellLines = 0;
  for (size_t at = 0; (at = args.find('\n', at)) != std::string::npos; ++at) ++lines;
  for (size_t at = 0; (at = args.find("--hell-stage ", at)) != std::string::npos; ++at) ++hellLines;
  EXPECT_EQ(lines, static_cast<size_t>(2 * (3 + stages) * 2));
  EXPECT_EQ(hellLines, static_cast<size_t>(2 * stages * 2));
  EXPECT_NE(args.find("--bot-skill 0.3"), std::string::npos);
  EXPECT_NE(args.find("--bot-skill 0.6"), std::string::npos);

  const fs::path low = dir_ / "report" / "skill-0.30", high = dir_ / "report" / "skill-0.60";
  EXPECT_TRUE(fs::exists(low / "levels.csv"));
  EXPECT_TRUE(fs::exists(high / "hell.csv"));
  // Skill 0.6 wins 4 of 6 plays on 1..3 (target 90 % or more): a miss, level 2 outside.
  const std::string html = Read(high / "index.html");
  EXPECT_NE(html.find("skill 0.60 levels 1-3: 66.7 % won, target 90.0 % to 100.0 %"), std::string::npos);
  EXPECT_NE(html.find("Levels outside their block's band"), std::string::npos);
  EXPECT_NE(html.find("2 (0/2) &mdash; 1 levels"), std::string::npos);
  // Its hell stages are won as often as the last levels: not harder.
  EXPECT_NE(html.find("hell stages 100.0 % won, levels 1-3 66.7 %"), std::string::npos);
  EXPECT_NE(Read(low / "index.html").find("Every rule of the target holds."), std::string::npos);
  const std::string front = Read(dir_ / "report" / "index.html");
  EXPECT_NE(front.find("Bot skill 0.30: within the target"), std::string::npos);
  EXPECT_NE(front.find("skill-0.60/index.html"), std::string::npos);
  // The band is drawn from the target's blocks.
  const std::string band = Read(high / "band.dat");
  EXPECT_NE(band.find("0.5 0.900 1.000 0.6667"), std::string::npos) << band;
  EXPECT_NE(band.find("3.5 0.900 1.000 0.6667"), std::string::npos) << band;
}

TEST_F(CurveReport, AnUnsoundTargetStopsTheCheckBeforeAnyPlay) {
  engine::Resources::Override(ringfall::app::kCurveTargetResource, std::string("block,0.5,1,3,0.9\n"));
  ringfall::app::CliOptions o;
  o.balanceReport = (dir_ / "report").string();
  o.levels = 3;
  o.checkCurve = true;
  EXPECT_EQ(ringfall::app::RunBalanceReport(o, {Worker()}), 2);
  EXPECT_FALSE(fs::exists(dir_ / "args.txt"));
}

TEST(CurveCommandLine, CheckCurveAndTheWorkersHellStageAreRead) {
  const ringfall::app::CliResult ok = ringfall::app::ParseCommandLine(
      {"--balance-report", "out", "--levels", "3", "--check-curve"});
  ASSERT_TRUE(ok.options) << ok.message;
  EXPECT_TRUE(ok.options->checkCurve);
  EXPECT_FALSE(ok.options->runsGiven);
  const ringfall::app::CliResult worker = ringfall::app::ParseCommandLine(
      {"--balance-worker", "--hell-stage", "4", "--runs", "2"});
  ASSERT_TRUE(worker.options) << worker.message;
  EXPECT_EQ(worker.options->hellStage, 4);
  EXPECT_TRUE(worker.options->runsGiven);
  for (const char* bad : {"0", "20", "x"}) {
    EXPECT_FALSE(ringfall::app::ParseCommandLine({"--balance-worker", "--hell-stage", bad}).options) << bad;
  }
  const ringfall::app::CliResult help = ringfall::app::ParseCommandLine({"--help"});
  EXPECT_NE(help.message.find("--check-curve"), std::string::npos);
  EXPECT_EQ(help.message.find("--hell-stage"), std::string::npos);
}

}  // namespace
