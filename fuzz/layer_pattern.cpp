// Layer pattern files, the pool manifest and manual layout entries on
// arbitrary bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "tower/layer_library.h"
#include "tower/layer_pattern.h"
#include "tower/level_rules.h"

// Gives the same bytes to three readers in turn: layer pattern, pool manifest and manual entry.
// Rejected input is fine; only an accepted result that breaks a rule traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto pattern = ringfall::tower::ParseLayerPattern(text, "fuzz")) {
    if (pattern->segments.empty()) __builtin_trap();
    float covered = 0.0f;
    for (size_t i = 0; i < pattern->segments.size(); ++i) {
      const ringfall::tower::SegmentSpec& s = pattern->segments[i];
      // Written as a negated range so that NaN, which fails every comparison, traps as well.
      if (!(s.start >= 0.0f && s.start < 360.0f && s.span > 0.0f && s.span <= 360.0f)) __builtin_trap();
      // Segments must come sorted by start angle; equal starts pass.
      if (i > 0 && s.start < pattern->segments[i - 1].start) __builtin_trap();
      if (!ringfall::tower::IsSegmentTag(s.tag)) __builtin_trap();
      covered += s.span;
    }
    // Rounding in the float sum gets an allowance that grows with the segment count: four segments
    // may cover up to about 360.014 degrees.
    if (covered > 360.0f + 0.001f * static_cast<float>(pattern->segments.size()) + 0.01f) __builtin_trap();
    const float gap = pattern->WidestGap(false);
    if (!(gap >= -0.01f && gap <= 360.0f)) __builtin_trap();
  }

  for (const ringfall::tower::ManifestEntry& entry : ringfall::tower::ParsePoolManifest(text)) {
    // Accepted resource names stay under "Layers/" and cannot climb out of it with "..".
    if (entry.resource.rfind("Layers/", 0) != 0 || entry.resource.find("..") != std::string::npos) __builtin_trap();
  }

  if (size < 256) {
    if (const auto entry = ringfall::tower::ParseManualEntry(text)) {
      if (!std::isfinite(entry->angle)) __builtin_trap();
    }
  }
  return 0;
}
