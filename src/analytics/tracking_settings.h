#pragma once
// The app settings the tracking manager starts the analytics SDKs with. The
// configuration owner fills it from the app settings resource, with the
// usage analytics key of the current language.

#include <string>

namespace OrvoGames::Tracking {

struct TrackingSettings {
  std::string talkingDataKey;  // usage analytics SDK key
  std::string channelID = "default";
  std::string appFlyersKey;   // install attribution key; empty = that SDK is off
  std::string trackingIOKey;  // event counter key; empty = that SDK is off
  std::string applicationID;  // install attribution app id
};

}  // namespace OrvoGames::Tracking
