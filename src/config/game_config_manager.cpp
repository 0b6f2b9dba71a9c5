#include "config/game_config_manager.h"

#include "i18n/language_localization_manager.h"

#include "config/app_config.h"
#include "config/config_consumers.h"
#include "config/config_endpoint.h"
#include "config/config_manager.h"
#include "engine/core/log.h"
#include "engine/net/network_access.h"
#include "engine/scene/ref.h"

namespace Config {

using OrvoGames::BuildTools::Config::AppConfig;
using Manager = OrvoGames::Config::ConfigManager<OrVoGameConfig>;

void GameConfigManager::Start() {
  ConfigConsumers& consumers = ConfigConsumers::Get();
  if (consumers.setRedPacketTips)
    consumers.setRedPacketTips(ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(kRedPacketTips));

  const std::shared_ptr<const AppConfig> app = AppConfig::Instance();
  if (!app) {
    engine::Log::Error(engine::LogTag{"config.no_app_settings"},
                       "GameConfigManager: no app settings; the configuration is not loaded");
    return;
  }
  const auto localized = app->GetLocalizedConfig();
  if (consumers.startTracking) {
    consumers.startTracking(*app);
  } else {
    engine::Log::Info("GameConfigManager: no tracking is hooked up");
  }

  // The handlers outlive a destroyed owner in the manager's lists.
  const engine::Ref<GameConfigManager> self(this);
  Manager::Instance().Init(
      this, localized.configURL,
      [self](const std::shared_ptr<const OrVoGameConfig>& config) {
        if (self) self->OnConfigLoaded(config);
      },
      [self] {
        if (self) self->OnConfigFailed();
      },
      nullptr,
      [self](const std::shared_ptr<const OrVoGameConfig>& config) {
        if (self) self->OnConfigThridLoad(config);
      });
}

void GameConfigManager::OnConfigLoaded(const std::shared_ptr<const OrVoGameConfig>& config) {
  if (!config) return;
  ConfigConsumers& consumers = ConfigConsumers::Get();
  if (consumers.initAds) {
    consumers.initAds(config->adConfigs, config);
  } else {
    engine::Log::Info(engine::LogTag{"config.no_ad_manager"}, "GameConfigManager: no ad manager is hooked up");
  }
  StartRedPacket(*config);
}

// The temporary shared_ptr lives until the call returns, so the reference passed on stays valid
// throughout.
void GameConfigManager::OnConfigFailed() { StartRedPacket(*Manager::Instance().GetConfig()); }

// Ads are left as they are here; only the red-packet client is given the newer settings.
void GameConfigManager::OnConfigThridLoad(const std::shared_ptr<const OrVoGameConfig>& config) {
  if (config) StartRedPacket(*config);
}

std::vector<std::string> GameConfigManager::CashRewardAddresses(const std::vector<std::string>& named) {
  // A configuration that came from the server (over verified https) may
  // name other hosts; the packaged one only paths on the server. Personal
  // data goes over https only.
  const bool fromServer = Manager::Instance().remoteLoaded();
  std::vector<std::string> usable;
  for (const std::string& address : named) {
    const std::string resolved = OrvoGames::Config::ConfigEndpoint::ResolveNamed(address);
    if (resolved.empty()) continue;
    const bool fullAddress = address.find("://") != std::string::npos;
    if (resolved.rfind("https://", 0) != 0) {
      engine::Log::Warning("GameConfigManager: a cash-reward address that is not https:// is ignored");
    } else if (fullAddress && !fromServer) {
      engine::Log::Warning("GameConfigManager: the packaged configuration names a cash-reward host; ignored");
    } else if (!fullAddress || engine::NetworkAccess::AllowNamedAddress(resolved)) {
      usable.push_back(resolved);
    }
  }
  return usable;
}

void GameConfigManager::StartRedPacket(const OrVoGameConfig& config) {
  if (!config.isOpenRedEnvelope || config.serverURL.empty()) return;
  ConfigConsumers& consumers = ConfigConsumers::Get();
  if (!consumers.startRedPacket) {
    engine::Log::Info("GameConfigManager: no red-packet client is hooked up");
    return;
  }
  const std::vector<std::string> urls = CashRewardAddresses(config.serverURL.front().urls);
  if (urls.empty()) {
    engine::Log::Warning(
        "GameConfigManager: the first red-packet server group has no addresses it may use; not started");
    return;
  }
  consumers.startRedPacket(urls, static_cast<float>(config.getCashSuccessInterval),
                           static_cast<float>(config.getCashFailInterval));
}

}  // namespace Config
