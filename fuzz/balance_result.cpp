// A balance report worker's result line on arbitrary bytes: the reader never
// crashes, and what it accepts is in range and writes back to a line that
// reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Fuzz targets link only the game library; the reader depends on nothing
// beyond the JSON library, so its source is built in here.
#include "app/balance/run_result.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto r = ringfall::app::ParseRunResult(line, &error);
  if (!r) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (r->deaths < 0 || r->bounces < 0 || r->smashes < 0 || r->pickups < 0 || r->attempts < 0 || r->seconds < 0.0) {
    std::abort();
  }
  for (int i = 0; i < ringfall::app::kPoolKinds; ++i) {
    if (r->poolLayers[static_cast<size_t>(i)] < 0 || r->deathsByPool[static_cast<size_t>(i)] < 0) std::abort();
  }
  const std::string again = ringfall::app::ToJsonLine(*r);
  const auto back = ringfall::app::ParseRunResult(again);
  if (!back || ringfall::app::ToJsonLine(*back) != again) std::abort();
  return 0;
}
