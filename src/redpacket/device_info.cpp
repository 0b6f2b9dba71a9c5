/*
 * Reads the device identifier once, on first use, into a constant that callers share.
 */
#include "redpacket/device_info.h"

#include "engine/device/device.h"

namespace orvo {

const DeviceInfo& DeviceInfo::Instance() {
  static const DeviceInfo info = [] {
    DeviceInfo d;
    d.DeviceIdfa = engine::Device::deviceUniqueIdentifier();
    return d;
  }();
  return info;
}

}  // namespace orvo
