#pragma once
// The configuration owner: a persistent single instance that, when the scene
// starts, starts tracking with the app settings and the configuration
// manager on this language's address, then hands the first configuration to
// the ad manager and starts the red-packet client on the first server group
// (through ConfigConsumers).

#include <memory>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "platform/singleton_component.h"

namespace Config {

class GameConfigManager : public ringfall::platform::SingletonComponent<GameConfigManager> {
 public:
  static constexpr const char* kRedPacketTips = "CASH_FALL_TIP";  // key of the cash panel's falling tip
  static constexpr const char* TypeName() { return "GameConfigManager"; }

  void Start() override;

  void OnConfigLoaded(const std::shared_ptr<const OrVoGameConfig>& config);
  void OnConfigFailed();
  void OnConfigThridLoad(const std::shared_ptr<const OrVoGameConfig>& config);

 private:
  void StartRedPacket(const OrVoGameConfig& config);
  // The configuration's cash-reward addresses that may be used.
  static std::vector<std::string> CashRewardAddresses(const std::vector<std::string>& named);
};

}  // namespace Config
