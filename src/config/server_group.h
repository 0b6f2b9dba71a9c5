#pragma once
// One red-packet server group of the configuration document: its base
// addresses, tried by the red-packet client.

#include <string>
#include <vector>

#include "config/json_record.h"

namespace Config {

struct ServerGroup {
  std::vector<std::string> urls;
};

RF_JSON_RECORD(ServerGroup, urls)

}  // namespace Config
