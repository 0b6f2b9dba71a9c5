/*
 * Uses the engine device's unique identifier as the id.
 */
#include "util/device_utils.h"

#include "engine/device/device.h"

namespace OrvoGames::Utils {

std::string DeviceUtils::getDeviceIdfa() { return engine::Device::deviceUniqueIdentifier(); }

}  // namespace OrvoGames::Utils
