/*
 * Parses the text of one ring layer into segments, decorations and pickups, or returns the first
 * reason it can't. Lines are split into trimmed views of the input, checked field by field, and
 * copied into strings only when a record is stored. After the last line the segments are sorted by
 * start angle and checked for overlap. WidestGap() relies on that order, so a pattern filled by
 * hand must be sorted too.
 */
#include "tower/layer_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/csv.h"

namespace ringfall::tower {
namespace {

constexpr std::array<std::string_view, 4> kSegmentTags = {"Untagged", "Fail", "chenshi", "Finish"};
constexpr std::array<std::string_view, 9> kDecorationTags = {
    "wall", "window", "fence", "warning labels", "candy", "miner lamp", "zhizhu", "dragonfruit", "Fail_0"};
constexpr std::array<std::string_view, 3> kPickupKinds = {"coin", "diamond", "crown"};
// Rounding of decimal angles: ends closer than this meet.
constexpr float kAngleSlack = 1e-3f;

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives at least one field even for an empty line, so f[0] exists for the caller. Empty fields are
// kept: "a,,b" yields three.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(',', start);
    fields.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Writes `out` only on success. The finite check is needed because a NaN would pass both range
// comparisons.
bool ParseAngle(std::string_view text, float lo, float hi, bool hiInclusive, float* out) {
  const std::optional<float> v = CSV::ParseFloat(text);
  if (!v || !std::isfinite(*v) || *v < lo) return false;
  // A start of 360 is refused because it is the same direction as 0, while a span of 360 is a full
  // ring and allowed.
  if (hiInclusive ? *v > hi : *v >= hi) return false;
  *out = *v;
  return true;
}

tl::unexpected<std::string> Fail(std::string why) { return tl::unexpected(std::move(why)); }

// Sorted segments must not overlap, also across 360 back to 0.
tl::expected<void, std::string> CheckOverlap(const std::vector<SegmentSpec>& segments) {
  for (size_t i = 0; i < segments.size(); ++i) {
    const SegmentSpec& a = segments[i];
    const bool last = i + 1 == segments.size();
    // The last segment is compared with the first one a full turn later. A segment from 300 with
    // span 90 ends at 390, so it overlaps a first one starting at 20, which counts as 380. A lone
    // segment meets itself at start + 360, so a full ring passes.
    const float nextStart = last ? segments[0].start + 360.0f : segments[i + 1].start;
    if (a.start + a.span > nextStart + kAngleSlack) {
      return Fail("segment at " + std::to_string(a.start) + " overlaps the next one");
    }
  }
  return {};
}

}  // namespace

bool IsSegmentTag(std::string_view tag) { return OneOf(kSegmentTags, tag); }
bool IsDecorationTag(std::string_view tag) { return OneOf(kDecorationTags, tag); }
bool IsPatternPickup(std::string_view kind) { return OneOf(kPickupKinds, kind); }

// Walks the solid segments in start order and measures from each end to the next start. With spans
// of 90 at 0 and 120, the gaps are 30 and, across 360, 150, so the result is 150.
float LayerPattern::WidestGap(bool chenshiIsSolid) const {
  std::vector<const SegmentSpec*> solid;
  for (const SegmentSpec& s : segments) {
    if (chenshiIsSolid || s.tag != "chenshi") solid.push_back(&s);
  }
  // With nothing solid the whole circle is open. This also protects the solid[0] access below.
  if (solid.empty()) return 360.0f;
  float widest = 0.0f;
  for (size_t i = 0; i < solid.size(); ++i) {
    const float end = solid[i]->start + solid[i]->span;
    const float next = i + 1 == solid.size() ? solid[0]->start + 360.0f : solid[i + 1]->start;
    // Starting from 0 hides the tiny negative gap of two segments that overlap within the rounding
    // slack.
    widest = std::max(widest, next - end);
  }
  return widest;
}

// Returns 0 when no segment carries the tag.
float LayerPattern::SpanOf(std::string_view tag) const {
  float total = 0.0f;
  for (const SegmentSpec& s : segments) {
    if (s.tag == tag) total += s.span;
  }
  return total;
}

tl::expected<LayerPattern, std::string> ParseLayerPattern(std::string_view text, std::string name) {
  if (text.size() > kMaxPatternBytes) {
    return Fail("file is larger than " + std::to_string(kMaxPatternBytes) + " bytes");
  }
  // Drops a UTF-8 byte order mark, which would otherwise stick to the first line and make it an
  // unknown record or hide its "#".
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  LayerPattern pattern;
  pattern.name = std::move(name);
  size_t records = 0;
  int lineNumber = 0;
  size_t start = 0;
  // The bound is inclusive because `start` jumps to size + 1 after the last line. A text that ends
  // in a newline gives one more empty line, which is skipped.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view raw = text.substr(start,
                                             end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Blank and comment lines don't count: 128 records are accepted and the next one fails the
    // file.
    if (++records > kMaxPatternRecords) {
      return Fail(where + "more than " + std::to_string(kMaxPatternRecords) + " records");
    }
    std::vector<std::string_view> f = SplitFields(line);
    for (std::string_view& field : f) field = Trim(field);
    const std::string_view kind = f[0];
    if (kind == "segment") {
      SegmentSpec s;
      // The field count comes first because it guards f[1] to f[3]. A span of 0 passes
      // ParseAngle(), whose lower bound is inclusive, so it is refused separately.
      if (f.size() != 4 || !IsSegmentTag(f[1]) || !ParseAngle(f[2], 0.0f, 360.0f, false, &s.start) ||
          !ParseAngle(f[3], 0.0f, 360.0f, true, &s.span) || s.span <= 0.0f) {
        return Fail(where + "expected segment,<Untagged|Fail|chenshi|Finish>,<start 0-360>,<span 0-360>");
      }
      s.tag = std::string(f[1]);
      pattern.segments.push_back(std::move(s));
    } else if (kind == "decoration" || kind == "pickup") {
      const bool deco = kind == "decoration";
      float angle = 0.0f;
      if (f.size() != 3 || !(deco ? IsDecorationTag(f[1]) : IsPatternPickup(f[1])) ||
          !ParseAngle(f[2], 0.0f, 360.0f, false, &angle)) {
        return Fail(where + (deco ? "expected decoration,<tag>,<angle 0-360>"
                                  : "expected pickup,<coin|diamond|crown>,<angle 0-360>"));
      }
      if (deco) {
        pattern.decorations.push_back({std::string(f[1]), angle});
      } else {
        pattern.pickups.push_back({std::string(f[1]), angle});
      }
    } else {
      // At most 32 characters of the unknown word are quoted, which keeps the error short when the
      // file is not text.
      return Fail(where + "unknown record \"" + std::string(kind.substr(0, 32)) + "\"");
    }
  }
  // A file with only decorations or pickups is refused too, since a layer needs a plate. It also
  // covers empty text.
  if (pattern.segments.empty()) {
    return Fail("no segment");
  }
  // CheckOverlap() compares neighbours only, so the file may list segments in any order but they
  // must be sorted before the check.
  std::stable_sort(pattern.segments.begin(), pattern.segments.end(),
                   [](const SegmentSpec& a, const SegmentSpec& b) { return a.start < b.start; });
  if (auto overlap = CheckOverlap(pattern.segments); !overlap) return tl::unexpected(std::move(overlap.error()));
  return pattern;
}

}  // namespace ringfall::tower
