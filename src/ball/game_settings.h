#pragma once
// The configuration values the ball reads (the red-packet fall threshold,
// the interstitial interval, the rating prompt level): the loaded document,
// or its defaults while none is loaded.

#include <memory>

#include "config/game_config_helper.h"
#include "config/orvo_game_config.h"

inline std::shared_ptr<const Config::OrVoGameConfig> GameSettings() {
  return OrvoGames::Config::GameConfigHelper::GetConfig<Config::OrVoGameConfig>();
}
