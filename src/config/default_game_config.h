#pragma once
// The shared part of a configuration record: the A/B label and its share,
// the ad preload policies and the report switches, with their defaults.

#include <string>

#include "config/i_game_config.h"
#include "config/json_record.h"

namespace OrvoGames::Config {

class DefaultGameConfig : public IGameConfig {
 public:
  std::string userLabel = "UserA";
  int labelRatio = 100;     // percent of fresh players drawn into this configuration
  int adLoadInterval = 30;  // seconds; 0 or less: one preload only
  bool preloadAdBeforeShow = false;
  bool preloadAdAfterClose = false;
  bool preloadBeforeCheck = false;
  bool openErrorReport = false;
  bool openDataTracker = false;
  bool openDataTrackerBase = false;

  std::string getUserLabel() const override { return userLabel; }
  int getLabelRatio() const override { return labelRatio; }
  int getAdLoadInterval() const override { return adLoadInterval; }
  bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
  bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
  bool shouldPreLoadBeforeCheck() const override { return preloadBeforeCheck; }
  bool shouldOpenErrorReport() const override { return openErrorReport; }
  bool shouldOpenDataTracker() const override { return openDataTracker; }
  bool shouldOpenDataTrackerBase() const override { return openDataTrackerBase; }
};

RF_JSON_RECORD(DefaultGameConfig, userLabel, labelRatio, adLoadInterval, preloadAdBeforeShow, preloadAdAfterClose,
               preloadBeforeCheck, openErrorReport, openDataTracker, openDataTrackerBase)

}  // namespace OrvoGames::Config
