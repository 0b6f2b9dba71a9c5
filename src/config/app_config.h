#pragma once
// The app's build settings, read once from the text resource
// "Configs/AppConfig": names, SDK keys, the channel, and per language the
// address template of the remote configuration. The keys (appFlyersKey,
// trackingIOKey, umengKey, talkingDataKey) are secrets: never logged.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/json_record.h"

namespace OrvoGames::BuildTools::Config {

struct LocalizedConfig {
  std::string lang;       // "cn" or "en"
  std::string configURL;  // address template of the configuration document
  std::string logo;
  std::string iosLangName;
  std::string applicationName;
  std::string talkingDataKey;
};

RF_JSON_RECORD(LocalizedConfig, lang, configURL, logo, iosLangName, applicationName, talkingDataKey)

struct KeyValuePair {
  std::string key;
  std::string value;
};

RF_JSON_RECORD(KeyValuePair, key, value)

class AppConfig {
 public:
  std::string applicationID;
  std::string fakeApplicationID;
  std::string applicationName;
  std::string version;
  std::string buildNumber;
  std::vector<std::string> ads;
  std::vector<std::string> subAds;
  std::vector<std::string> libs;
  std::string target;
  bool showAdWhenAvailable = false;
  std::string channelID = "default";
  std::vector<LocalizedConfig> localizedConfigs;
  std::string admobAppID;
  std::string facebookID;
  std::string appFlyersKey;
  std::string trackingIOKey;
  std::string appleAppID;
  std::string logo;
  std::string umengKey;
  std::vector<std::string> libraries;
  std::string predefinedSymbols;
  std::string iosFrameworks;
  std::vector<KeyValuePair> iosInfoPlist;

  // The settings, read from the resource on first use and kept; nullptr (with
  // an error line) when the resource is missing or not a JSON object. Main
  // thread, or any thread once it has been read.
  static std::shared_ptr<const AppConfig> Instance();
  // Forgets the settings so the next Instance() reads the resource again.
  static void ReloadForTests();

  // Reads a settings document; nothing (with a warning) when it is not JSON or
  // not an object. Fields of the wrong type keep their defaults.
  static std::optional<AppConfig> Parse(std::string_view text);

  // "cn" when the system language is Chinese (any script), else "en".
  static std::string lang();

  // The first entry whose lang is `langName`, else the first entry; with no
  // entries at all, an empty entry (and a warning).
  LocalizedConfig GetLocalizedConfig(const std::string& langName) const;
  LocalizedConfig GetLocalizedConfig() const { return GetLocalizedConfig(lang()); }
};

RF_JSON_RECORD(AppConfig, applicationID, fakeApplicationID, applicationName, version, buildNumber, ads, subAds, libs,
               target, showAdWhenAvailable, channelID, localizedConfigs, admobAppID, facebookID, appFlyersKey,
               trackingIOKey, appleAppID, logo, umengKey, libraries, predefinedSymbols, iosFrameworks, iosInfoPlist)

}  // namespace OrvoGames::BuildTools::Config
