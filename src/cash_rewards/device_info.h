#pragma once
// The device fields of the login request: the platform name and the
// device's Android id (on desktop, the engine's device identifier).

#include <string>

namespace ringfall::cash_rewards {

class DeviceInfo {
 public:
  // Made on first use.
  static const DeviceInfo& Instance();

  std::string Device = "android";
  std::string DeviceIdfa;
};

}  // namespace ringfall::cash_rewards
