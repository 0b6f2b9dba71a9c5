#include "config/config_manager.h"

#include "config/config_endpoint.h"
#include "config/game_config_helper.h"
#include "config/remote_address.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/device.h"

namespace OrvoGames::Config {

std::string LoadLocalGameConfigText() {
  return engine::Resources::Load("Configs/GameConfig/GameConfig").value_or(std::string());
}

std::string ConfigAddressVersion() { return engine::Device::appVersion(); }

int64_t ConfigAddressMillis() { return engine::Time::UnixMillis(); }

std::string BuildConfigAddress(const std::string& remoteURL, int64_t millis, std::string& error) {
  if (remoteURL.empty()) {
    error = "there is no remote configuration address";
    return {};
  }
  std::string address;
  if (!FormatConfigAddress(remoteURL, ConfigAddressVersion(), millis, address, error)) return {};
  return ConfigEndpoint::Resolve(address);
}

void PublishGameConfig(std::shared_ptr<const IGameConfig> config) { GameConfigHelper::SetGameConfig(std::move(config)); }

}  // namespace OrvoGames::Config
