#pragma once
// DeviceUtils: the device id used in analytics and error reports. On a phone
// it is the system's Android id; on the desktop it is the engine device's
// unique identifier.

#include <string>

namespace OrvoGames::Utils {

class DeviceUtils {
 public:
  static std::string getDeviceIdfa();
};

}  // namespace OrvoGames::Utils
