/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "config/config_consumers.h"

namespace Config {

ConfigConsumers& ConfigConsumers::Get() {
  static ConfigConsumers consumers;
  return consumers;
}

}  // namespace Config
