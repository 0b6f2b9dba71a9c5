#include "ads/ads_start.h"

#include "ads/ad_manager.h"
#include "config/config_consumers.h"
#include "engine/core/log.h"

namespace OrvoGames::ad {

void ConnectAdsToConfig() {
  ::Config::ConfigConsumers::Get().initAds = [](const std::vector<AdConfig>& adConfigs,
                                                std::shared_ptr<const OrvoGames::Config::IGameConfig> config) {
    AdManager* manager = AdManager::Instance();
    if (!manager) {
      engine::Log::Error("ConnectAdsToConfig: no ad manager; ads stay off");
      return;
    }
    manager->InitAd(adConfigs, std::move(config));
  };
}

}  // namespace OrvoGames::ad
