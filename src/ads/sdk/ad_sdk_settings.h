#pragma once
// What the simulated mediation SDK does per placement: how often a load
// fills, how long it takes, how it fails, and how a shown ad ends. Read from
// the settings file "Ads/SimulatedAdSdk" (JSON) or set by tests.
//
// {
//   "initDelay": 0.2, "initSucceeds": true, "initFailMessage": "...",
//   "default": { <placement> },            // for units not listed
//   "placements": { "<unit id>": { <placement> }, ... }
// }
// <placement>: "fillRate" 0..1, "loadDelay" s, "loadReports" bool,
//   "failCode", "failMessage", "showOutcome" ("completed" | "skipped" |
//   "failedToShow"), "showSeconds" s, "skipAfterSeconds" s, "showFailCode",
//   "showFailMessage", "clickRate" 0..1, "duplicateCallbacks" bool.

#include <map>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace ringfall::ads::sdk {

enum class ShowOutcome { Completed, Skipped, FailedToShow };

const char* ShowOutcomeName(ShowOutcome outcome);

struct PlacementSettings {
  double fillRate = 1.0;    // chance that a load fills
  double loadDelay = 1.0;   // seconds until a load reports
  bool loadReports = true;  // false: a load never reports back
  std::string failCode = "4001";
  std::string failMessage = "no fill";
  ShowOutcome showOutcome = ShowOutcome::Completed;  // how a shown ad ends when no player decides
  double showSeconds = 5.0;                          // length of the ad (its countdown)
  double skipAfterSeconds = 2.0;                     // when a skipped ad closes
  std::string showFailCode = "5001";
  std::string showFailMessage = "failed to show";
  double clickRate = 0.0;           // chance that a shown ad is clicked
  bool duplicateCallbacks = false;  // repeat the final callbacks, as faulty networks do
};

struct SdkSettings {
  double initDelay = 0.2;
  bool initSucceeds = true;
  std::string initFailMessage = "init failed";
  PlacementSettings defaults;
  std::map<std::string, PlacementSettings, std::less<>> placements;

  // The settings of `unitId` (the defaults when it is not listed).
  const PlacementSettings& ForUnit(std::string_view unitId) const;
};

// Reads a settings document: fails (with the reason) when it is no JSON
// object or larger than 1 MiB; a value of the wrong type or out of range
// keeps its default, with a warning.
tl::expected<SdkSettings, std::string> ParseAdSdkSettings(std::string_view text);
// The same, or the built-in defaults (logged) when the document fails.
SdkSettings ReadAdSdkSettings(std::string_view text);
// The committed settings file, or the built-in defaults when it is missing.
SdkSettings LoadAdSdkSettings();

}  // namespace ringfall::ads::sdk
