/*
 * Checks how marked-up text is split into styled spans. Each input is parsed, the spans are
 * written as short strings by Describe, and the list is compared with the expected one, so a
 * failure shows text and style together. A tag counts only when it is known, has a valid value and
 * is closed in the right order; otherwise its characters stay in the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace {

using engine::Color;
using engine::RichSpan;

// One span written as "text|#rrggbbaa|size|b|i" with the empty fields left out: "hi||20".
std::string Describe(const RichSpan& s) {
  // The bars are written even for empty fields, so each style keeps its place: plain text ends in
  // four bars. The size loses its fraction.
  std::string out = s.text + "|";
  if (s.hasColor) out += s.color.ToHex(true);
  out += "|";
  if (s.hasSize) out += std::to_string(static_cast<int>(s.size));
  out += "|";
  if (s.bold) out += "b";
  out += "|";
  if (s.italic) out += "i";
  return out;
}

struct Case {
  const char* input;
  std::vector<std::string> spans;
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, ParsesTagsAndKeepsEverythingElseAsText) {
  std::vector<RichSpan> spans;
  engine::ParseRichText(GetParam().input, spans);
  std::vector<std::string> got;
  for (const RichSpan& s : spans) got.push_back(Describe(s));
  EXPECT_EQ(got, GetParam().spans) << GetParam().input;
}

// After an inner colour closes, the outer one applies again, as in a, b, c. In the wrongly nested
// case the </b> meets an open <i> and becomes text, </i> then closes the italics, and the <b> that
// was never closed stays as text without making anything bold.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        Case{"", {}}, Case{"plain", {"plain||||"}},
        Case{"完成度 <color=#8BFF7F>51%</color>", {"完成度 ||||", "51%|#8bff7fff|||"}},
        Case{"<color=#FF000080>x</color>", {"x|#ff000080|||"}}, Case{"<color=red>r</color>", {"r|#ff0000ff|||"}},
        Case{"<size=60>big</size> small", {"big||60||", " small||||"}},
        Case{"<b>bold <i>both</i></b>", {"bold |||b|", "both|||b|i"}},
        Case{"<color=#ffffff>a<color=#000000>b</color>c</color>",
             {"a|#ffffffff|||", "b|#000000ff|||", "c|#ffffffff|||"}},
        // Mistakes stay visible and harmless.
        Case{"<color=#ff0000>never closed", {"<color=#ff0000>never closed||||"}},
        Case{"stray</color>", {"stray</color>||||"}}, Case{"<color=#12345>x</color>", {"<color=#12345>x</color>||||"}},
        Case{"<size=0>x</size>", {"<size=0>x</size>||||"}}, Case{"<size=9999>x</size>", {"<size=9999>x</size>||||"}},
        Case{"<size=abc>x</size>", {"<size=abc>x</size>||||"}}, Case{"<blink>x</blink>", {"<blink>x</blink>||||"}},
        Case{"<b>x</i></b>", {"x</i>|||b|"}}, Case{"<b><i>x</b></i>", {"<b>||||", "x</b>||||i"}},
        Case{"a < b > c", {"a < b > c||||"}}, Case{"<<word>>", {"<<word>>||||"}}));

TEST(RichTextStrip, RemovesOnlyTheTagsThatTakeEffect) {
  EXPECT_EQ(engine::StripRichText("<b>Level</b> <color=#fff000>5</color> <oops>"), "Level 5 <oops>");
}

TEST(RichTextLimits, AHugeRunOfBracketsParsesInLinearTime) {
  // Nothing measures the time. A parser that searched the rest of the text again for each bracket
  // would need about 20 billion steps, and the test would visibly drag. The whole input comes back
  // as one span of 200000 + 1 characters.
  const std::string text(200000, '<');
  std::vector<RichSpan> spans;
  engine::ParseRichText(text + ">", spans);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text.size(), 200001u);
}

}  // namespace
