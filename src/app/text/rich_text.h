#pragma once
// The label mark-up: <color=#rrggbb>...</color> (also #rrggbbaa) and
// <size=N>...</size>, nested. A tag that is malformed or has no partner
// is shown as plain text, so a bad translation is visible but harmless.

#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace app {

inline constexpr float kMaxRichTextSize = 512.0f;

struct TextStyle {
  engine::Color color = engine::Color::white();
  float size = 32.0f;  // pixels of the em
  bool operator==(const TextStyle&) const = default;
};

struct StyledRun {
  std::u32string text;
  TextStyle style;
};

// Runs in reading order; neighbouring runs never share a style.
std::vector<StyledRun> ParseRichText(std::u32string_view text, const TextStyle& base);
std::vector<StyledRun> ParseRichText(std::string_view utf8, const TextStyle& base);

}  // namespace app
