/*
 * Builds the shared device record once, in a static initializer that reads the identifier from the
 * engine.
 */
#include "cash_rewards/device_info.h"

#include "engine/device/device.h"

namespace ringfall::cash_rewards {

const DeviceInfo& DeviceInfo::Instance() {
  static const DeviceInfo info = [] {
    DeviceInfo d;
    d.DeviceIdfa = engine::Device::deviceUniqueIdentifier();
    return d;
  }();
  return info;
}

}  // namespace ringfall::cash_rewards
