#pragma once
// Where the configuration owner hands its results: each hook is filled at
// start-up by the subsystem that owns the receiver (tracking, ads, the
// red-packet client). An empty hook is skipped with an info line, so the
// configuration runs before or without them. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ad_config.h"
#include "config/app_config.h"
#include "config/i_game_config.h"

namespace Config {

struct ConfigConsumers {
  // Starts event tracking with the app settings (it tracks "EnterGame").
  std::function<void(const OrvoGames::BuildTools::Config::AppConfig&)> startTracking;
  // Initialises the ad manager with the document's ad networks.
  std::function<void(const std::vector<OrvoGames::Config::AdConfig>&,
                     std::shared_ptr<const OrvoGames::Config::IGameConfig>)>
      initAds;
  // Sets the red-packet client's waiting text.
  std::function<void(const std::string&)> setRedPacketTips;
  // Starts the red-packet client on one server group's addresses (with its
  // log on, the reward-video prompt as listener) and shows its entry button.
  std::function<void(const std::vector<std::string>& urls, float successInterval, float failInterval)> startRedPacket;

  static ConfigConsumers& Get();
};

}  // namespace Config
