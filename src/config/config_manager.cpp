/*
 * Supplies the non-template helpers that the ConfigManager template calls: local text, address
 * parts, address building and publishing.
 */
#include "config/config_manager.h"

#include "config/config_endpoint.h"
#include "config/game_config_helper.h"
#include "config/remote_address.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/device.h"

namespace OrvoGames::Config {

std::string LoadLocalGameConfigText() {
  // An absent resource becomes empty text, which loadConfig reports as "no local copy".
  return engine::Resources::Load("Configs/GameConfig/GameConfig").value_or(std::string());
}

std::string ConfigAddressVersion() { return engine::Device::appVersion(); }

int64_t ConfigAddressMillis() { return engine::Time::UnixMillis(); }

tl::expected<std::string, std::string> BuildConfigAddress(const std::string& remoteURL, int64_t millis) {
  if (remoteURL.empty()) return tl::make_unexpected(std::string("there is no remote configuration address"));
  // map() runs Resolve only on a formatted address; a formatting error passes through unchanged to
  // the caller's log line.
  return FormatConfigAddress(remoteURL, ConfigAddressVersion(), millis).map(ConfigEndpoint::Resolve);
}

void PublishGameConfig(std::shared_ptr<const IGameConfig> config) {
  GameConfigHelper::SetGameConfig(std::move(config));
}

}  // namespace OrvoGames::Config
