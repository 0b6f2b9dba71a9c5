#pragma once
// The files of a balance report: levels.csv, the plots (drawn by gnuplot,
// fed through a pipe, data in files beside them) and index.html.

#include <string>
#include <vector>

#include "app/balance/curve_target.h"
#include "app/balance/level_summary.h"

namespace ringfall::app {

struct ReportInfo {
  int levels = 0;
  int runs = 0;
  unsigned long long seed = 0;
  float botSkill = 0.0f;
  int attempts = 0;          // rounds a play may lose before it gives the level up
  double wallSeconds = 0.0;  // how long the plays took
};

inline constexpr const char* kPlotFiles[] = {"wins.png", "deaths.png", "time.png", "causes.png"};

// What index.html shows of the target curve for the report's skill.
struct CurveView {
  std::vector<CurveBlock> band;                     // the skill's blocks (empty: no target for it)
  std::vector<int> outside;                         // levels whose share lies outside their block's band
  const std::vector<LevelSummary>* hell = nullptr;  // hell stages played (may be empty)
  const std::vector<CurveMiss>* misses = nullptr;   // the check's result; null when not checked
};

// One skill of a report of several, for the report's front page.
struct SkillSummary {
  float skill = 0.0f;
  std::string folder;
  std::vector<CurveBlock> blocks;
  std::vector<double> shares;  // per block
  int misses = 0;
};

// levels.csv (or `name`): one row per level; false with `error` when the file cannot be written.
bool WriteLevelsCsv(const std::string& dir, const std::vector<LevelSummary>& levels, std::string* error,
                    const std::string& name = "levels.csv");

// The plots; false with `error` when gnuplot is missing or fails (the data
// files stay). `program` is the gnuplot to run (looked up on PATH); the
// share won per level is drawn with `band` (the target's blocks) behind it.
bool WritePlots(const std::string& dir, const std::vector<LevelSummary>& levels, std::string* error,
                const std::string& program = "gnuplot", const std::vector<CurveBlock>& band = {});

// index.html; `plotNote` is shown instead of the plots when they are missing.
bool WriteIndexHtml(const std::string& dir, const std::vector<LevelSummary>& levels, const ReportInfo& info,
                    bool plotsDrawn, const std::string& plotNote, std::string* error, const CurveView* curve = nullptr);

// The front page of a report of several skills: per skill its blocks'
// shares against the target and a link to its folder.
bool WriteSkillsIndex(const std::string& dir, const std::vector<SkillSummary>& skills, int levels, int runs,
                      unsigned long long seed, std::string* error);

// Text made safe for HTML.
std::string HtmlEscape(const std::string& text);

}  // namespace ringfall::app
