#pragma once
// One ad network's settings in the configuration document, in the order the
// document lists them. `appKey` is a secret: it is never logged.

#include <string>
#include <vector>

#include "config/json_record.h"

namespace OrvoGames::Config {

struct AdConfig {
  std::string adID;  // names the adapter to create
  bool enableInterstitial = false;
  bool enableReward = false;
  bool enableBanner = false;
  bool enableNative = false;
  bool enableSplash = false;
  bool enableReenterAd = true;
  std::string appID;
  std::string rewardID;
  std::string interstitialID;
  std::string bannerID;
  std::string nativeID;
  std::string splashID;
  std::string appKey;
  std::string testDevices;
  std::string extraInfo;
  bool debug = false;
  int loadTimeout = 0;  // seconds a load may stay busy; 0 or less: no limit
  bool enableErrorReport = false;
  int reportInterval = 60;  // seconds between two error flushes

  bool checkLoadTimeout() const { return loadTimeout > 0; }
  // The ids split at ','.
  std::vector<std::string> getInterstitialIDs() const;
  std::vector<std::string> getRewardIDs() const;
};

RF_JSON_RECORD(AdConfig, adID, enableInterstitial, enableReward, enableBanner, enableNative, enableSplash,
               enableReenterAd, appID, rewardID, interstitialID, bannerID, nativeID, splashID, appKey, testDevices,
               extraInfo, debug, loadTimeout, enableErrorReport, reportInterval)

}  // namespace OrvoGames::Config
