#pragma once
// The game's configuration record: the shared settings plus the game's own
// (ad networks, red-packet servers and intervals, prompt levels). Fields
// marked "carried" are part of the document that no part of the game reads.

#include <string>
#include <vector>

#include "config/ad_config.h"
#include "config/default_game_config.h"
#include "config/json_record.h"
#include "config/server_group.h"

namespace Config {

class OrVoGameConfig : public OrvoGames::Config::DefaultGameConfig {
 public:
  std::vector<OrvoGames::Config::AdConfig> adConfigs;                // in order of use
  bool enableReenterAd = true;                                       // carried
  int collectShowInterstitialInterval = 5;                           // carried
  int levelUpItemShowAdRatio = 50;                                   // carried
  int notShowRewardGamePlayCount = 5;                                // carried
  int rateStarCount = 1;                                             // carried
  std::string rewardCardCondition = "!showRate";                     // carried; a condition text
  std::string rateShowCondition = "totalGames >= 6 && !rateShowed";  // carried; a condition text
  int adDisableLevel = 351;                                          // carried
  bool debugOn = false;                                              // carried
  int noAdTipsNum = 5;                        // video-not-ready tips before the prompt asks for a restart
  bool isOpenRedEnvelope = true;              // the red-packet feature
  bool enableSplash = true;                   // carried (the splash switch in use is AdConfig's)
  std::string splashAdID = "3f7a91c6e2b058";  // carried
  std::vector<ServerGroup> serverURL;         // red-packet server groups; the first is used
  int CPLevelInterval = 1;                    // game-over screens without an interstitial before the next one
  int getRedPacketMinLevel = 2;               // layers passed in one fall that arm the red-packet check
  int getCashSuccessInterval = 50;            // red-packet interval after a granted packet
  int getCashFailInterval = 5;                // red-packet interval after none was granted
  int openPromptLevel = 5;                    // the level whose finish screen asks for a rating
};

RF_JSON_RECORD(OrVoGameConfig, userLabel, labelRatio, adLoadInterval, preloadAdBeforeShow, preloadAdAfterClose,
               preloadBeforeCheck, openErrorReport, openDataTracker, openDataTrackerBase, adConfigs, enableReenterAd,
               collectShowInterstitialInterval, levelUpItemShowAdRatio, notShowRewardGamePlayCount, rateStarCount,
               rewardCardCondition, rateShowCondition, adDisableLevel, debugOn, noAdTipsNum, isOpenRedEnvelope,
               enableSplash, splashAdID, serverURL, CPLevelInterval, getRedPacketMinLevel, getCashSuccessInterval,
               getCashFailInterval, openPromptLevel)

}  // namespace Config
