#pragma once
// A second source that may replace the configuration document when the
// document allows it (`enableConfigLoader`). The game ships none; only the
// calling contract is fixed: the loader's task is awaited, then getConfig()
// gives the text it obtained.

#include <string>

#include "engine/task/task.h"

namespace OrvoGames::Config {

class ThirdPartyConfigLoader {
 public:
  virtual ~ThirdPartyConfigLoader() = default;
  virtual std::string getConfig() = 0;
  // `defaultConfig` is the current document text; `timeout` is in seconds.
  virtual engine::Task loadConfig(std::string defaultConfig, float timeout) = 0;
};

}  // namespace OrvoGames::Config
