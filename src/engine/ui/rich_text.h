#pragma once
// The label mark-up: <color=#rrggbb>..</color> (also #rrggbbaa and the
// usual colour names), <size=N>..</size> (pixels, 1 to 500), <b>..</b> and
// <i>..</i>, nested. Texts come from tables and the server, so the parser
// trusts nothing: a tag that is malformed, unknown or has no partner stays
// in the text as written (a bad translation shows, but breaks nothing), and
// a closing tag must match the innermost open one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct RichSpan {
  std::string text;
  bool hasColor = false;
  Color color;
  bool hasSize = false;
  float size = 0.0f;
  bool bold = false;
  bool italic = false;
};

inline constexpr float kMaxRichTextSize = 500.0f;

// Spans in reading order; neighbours never share a style. Without mark-up
// the whole text is one plain span (none for an empty text).
void ParseRichText(std::string_view text, std::vector<RichSpan>& out);
// The text with every tag that takes effect removed.
std::string StripRichText(std::string_view text);

}  // namespace engine
