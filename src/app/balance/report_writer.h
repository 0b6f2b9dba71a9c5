#pragma once
// The files of a balance report: levels.csv, the plots (drawn by gnuplot,
// fed through a pipe, data in files beside them) and index.html.

#include <string>
#include <vector>

#include "app/balance/level_summary.h"

namespace app::balance {

struct ReportInfo {
  int levels = 0;
  int runs = 0;
  unsigned long long seed = 0;
  float botSkill = 0.0f;
  int attempts = 0;          // rounds a play may lose before it gives the level up
  double wallSeconds = 0.0;  // how long the plays took
};

inline constexpr const char* kPlotFiles[] = {"deaths.png", "time.png", "causes.png"};

// levels.csv: one row per level; false with `error` when the file cannot be written.
bool WriteLevelsCsv(const std::string& dir, const std::vector<LevelSummary>& levels, std::string* error);

// The plots; false with `error` when gnuplot is missing or fails (the data
// files stay). `program` is the gnuplot to run (looked up on PATH).
bool WritePlots(const std::string& dir, const std::vector<LevelSummary>& levels, std::string* error,
                const std::string& program = "gnuplot");

// index.html; `plotNote` is shown instead of the plots when they are missing.
bool WriteIndexHtml(const std::string& dir, const std::vector<LevelSummary>& levels, const ReportInfo& info,
                    bool plotsDrawn, const std::string& plotNote, std::string* error);

// Text made safe for HTML.
std::string HtmlEscape(const std::string& text);

}  // namespace app::balance
