// The simulated ad SDK's settings reader on arbitrary bytes: it never
// crashes and every value it keeps is in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/sdk/ad_sdk_settings.h"
#include "engine/core/log.h"

namespace {

// Feeds the input to the settings reader as it stands and traps when a kept value breaks its
// range: rates within 0 to 1, times within 0 to 3600 seconds, for the defaults and for each
// placement.
bool InRange(const ringfall::ads::sdk::PlacementSettings& p) {
  auto seconds = [](double s) { return std::isfinite(s) && s >= 0.0 && s <= 3600.0; };
  auto chance = [](double c) { return std::isfinite(c) && c >= 0.0 && c <= 1.0; };
  return chance(p.fillRate) && chance(p.clickRate) && seconds(p.loadDelay) && seconds(p.showSeconds) &&
         seconds(p.skipAfterSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const ringfall::ads::sdk::SdkSettings s = ringfall::ads::sdk::ReadAdSdkSettings(
      std::string_view(reinterpret_cast<const char*>(data), size));
  // The start delay is held only to finite and non-negative; it has no upper limit here, unlike
  // the placement times.
  if (!std::isfinite(s.initDelay) || s.initDelay < 0.0) __builtin_trap();
  if (!InRange(s.defaults)) __builtin_trap();
  if (s.placements.size() > 256) __builtin_trap();
  for (const auto& [unit, placement] : s.placements) {
    if (!InRange(placement)) __builtin_trap();
    // Compares addresses, so a lookup that returned the defaults or an equal copy would trap too.
    if (&s.ForUnit(unit) != &placement) __builtin_trap();
  }
  return 0;
}
