#pragma once
// The program's command line, parsed into plain options. Parsing never
// throws to the caller: bad input gives a message and an exit code.

#include <optional>
#include <string>
#include <vector>

namespace ringfall::app {

struct CliOptions {
  bool headless = false;
  bool autoplay = false;
  int levels = 0;       // 0: no level count (a headless run stops by --frames)
  int startLevel = -1;  // -1: the profile's level
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string profileDir;  // empty: the user's data directory
  std::string lang;        // empty: the system language
  std::string server;
  std::string caFile;
  int frames = 0;  // 0: no frame limit
  std::string screenshot;
  std::string uiDump;                     // write the interface's widgets as JSON after the last frame
  int windowWidth = 0, windowHeight = 0;  // 0: the default window (540x960)
  std::string screen;                     // development aid: a screen to open at start
  std::string fpsLog;
  bool resetProfile = false;
  bool dev = false;
  bool verbose = false;
  bool forceError = false;
  bool ads = false;            // autoplay through the simulated ad SDK instead of without ads
  std::string redPacketPanel;  // development aid: a cash-reward panel to open
  bool hasWindowSupport = false;
  std::string record;          // write a replay of the run here
  std::string replay;          // play this replay back
  float botSkill = -1.0f;      // 0..1; below 0: the mode's default (autoplay 1, report human-like)
  std::string balanceReport;   // folder of the balance report; empty: no report
  int runs = 1;                // report: plays of every level
  bool runsGiven = false;      // --runs was on the command line
  int jobs = 0;                // report: worker processes at once; 0: one per core
  bool balanceWorker = false;  // hidden: play one level of a report and print its result
  bool checkCurve = false;     // report: play the target's skills and the hell stages, check the curve
  int hellStage = 0;           // hidden, with --balance-worker: play this hell stage instead of a level
};

struct CliResult {
  std::optional<CliOptions> options;  // nothing: exit with `exitCode`
  int exitCode = 0;
  std::string message;  // help text or the error
};

CliResult ParseCommandLine(const std::vector<std::string>& args);

// The smallest window the interface is laid out for.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 320;
inline constexpr int kMaxWindowSide = 16384;

// "WxH" (e.g. 960x540) within the limits above; false with a reason otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error);

// An https:// address with a host and no user, query or blanks.
bool IsServerAddress(const std::string& value);

}  // namespace ringfall::app
