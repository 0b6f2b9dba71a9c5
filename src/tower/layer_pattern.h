#pragma once
// A layer pattern as data: the segments of one ring layer (tag, start angle,
// span), its decorations and its collectable pieces. Pattern files live
// under assets/Resources/Layers; one record per line, fields split at ",":
//
//   segment,<tag>,<start>,<span>     tag "Untagged", "Fail", "chenshi" or "Finish"
//   decoration,<tag>,<angle>         one of the decoration tags of layer dressing
//   pickup,<kind>,<angle>            "coin", "diamond" or "crown"
//
// Blank lines and lines starting with "#" are skipped. Angles are degrees,
// start and angle in [0, 360), span in (0, 360]; segments may not overlap.
// Anything else makes the whole file invalid: the parser returns nothing and
// says why, and the caller leaves the pattern out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace ringfall::tower {

struct SegmentSpec {
  std::string tag;
  float start = 0.0f;
  float span = 0.0f;
};

struct DecorationSpec {
  std::string tag;
  float angle = 0.0f;
};

struct PickupSpec {
  std::string kind;
  float angle = 0.0f;
};

struct LayerPattern {
  std::string name;
  std::vector<SegmentSpec> segments;  // sorted by start angle
  std::vector<DecorationSpec> decorations;
  std::vector<PickupSpec> pickups;

  // The widest arc free of segments, in degrees. With `chenshiIsSolid` the
  // theme segments count as plates (they stay in one theme).
  float WidestGap(bool chenshiIsSolid = true) const;
  // Total span of the segments carrying `tag`.
  float SpanOf(std::string_view tag) const;
};

// Limits that keep a damaged file from costing much.
inline constexpr size_t kMaxPatternBytes = 64 * 1024;
inline constexpr size_t kMaxPatternRecords = 128;

// The pattern in `text`, or why it is not one.
tl::expected<LayerPattern, std::string> ParseLayerPattern(std::string_view text, std::string name);

bool IsSegmentTag(std::string_view tag);
bool IsDecorationTag(std::string_view tag);
bool IsPatternPickup(std::string_view kind);

}  // namespace ringfall::tower
