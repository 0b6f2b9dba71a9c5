/*
 * Checks the markup parser and the UTF-8 code by turning their results into plain values that can
 * be compared. In the table of cases, an input string goes through ParseRichText with kBase as the
 * starting style, and Describe flattens the returned runs into one line of text to match. The
 * later tests look at the runs directly, for merging and deep nesting, and then feed raw bytes to
 * DecodeUtf8.
 */
#include "app/text/rich_text.h"

#include <gtest/gtest.h>

#include <cctype>

#include "app/text/utf8.h"

namespace app {
namespace {

using engine::Color;

const TextStyle kBase{Color::white(), 32.0f};

// A run written as "text|#rrggbbaa|size".
std::string Describe(const std::vector<StyledRun>& runs) {
  // Stays empty when there are no runs, which is how the cases with no visible text expect "". The
  // size is cut to an int below, so a fraction in it would not show in the result.
  std::string out;
  for (const StyledRun& r : runs) {
    if (!out.empty()) out += " + ";
    std::string hex = r.style.color.ToHex(true);
    // Upper-casing lets the expected strings use one letter case whatever ToHex returns. The cast
    // to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += EncodeUtf8(r.text) + "|" + hex + "|" + std::to_string(static_cast<int>(r.style.size));
  }
  return out;
}

struct Case {
  const char* input;
  const char* expected;
};

class RichTextCase : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCase, ParsesToRuns) {
  EXPECT_EQ(Describe(ParseRichText(std::string_view(GetParam().input), kBase)), GetParam().expected)
      << "input: " << GetParam().input;
}

// A six-digit colour gets alpha FF, so #ff0000 is expected as #FF0000FF. In the crossed case,
// size=40 is the innermost open tag when </color> arrives, so "a</color>" is text at size 40;
// </size> then pairs, and the colour tag left over becomes a run of its own in the base style.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextCase,
    ::testing::Values(
        Case{"plain", "plain|#FFFFFFFF|32"},
        Case{"", ""},
        Case{"a<color=#ff0000>red</color>b", "a|#FFFFFFFF|32 + red|#FF0000FF|32 + b|#FFFFFFFF|32"},
        Case{"<color=#8BFF7F>40%</color>", "40%|#8BFF7FFF|32"},
        Case{"<color=#ffffff80>half</color>", "half|#FFFFFF80|32"},
        Case{"<size=100>big</size>", "big|#FFFFFFFF|100"},
        // Nested: the inner tag changes one property, the outer one stays.
        Case{"<size=50><color=#FBB554>x</color>y</size>", "x|#FBB554FF|50 + y|#FFFFFFFF|50"},
        // Malformed or unpaired tags are shown as they are.
        Case{"<color=red>x</color>", "<color=red>x</color>|#FFFFFFFF|32"},
        Case{"<color=#12345>x</color>", "<color=#12345>x</color>|#FFFFFFFF|32"},
        Case{"<color=#gg0000>x</color>", "<color=#gg0000>x</color>|#FFFFFFFF|32"},
        Case{"<color=#ff0000>open", "<color=#ff0000>open|#FFFFFFFF|32"},
        Case{"close</color>", "close</color>|#FFFFFFFF|32"},
        Case{"<size=0>x</size>", "<size=0>x</size>|#FFFFFFFF|32"},
        Case{"<size=-3>x</size>", "<size=-3>x</size>|#FFFFFFFF|32"},
        Case{"<size=9999>x</size>", "<size=9999>x</size>|#FFFFFFFF|32"},
        Case{"<size=1e3>x</size>", "<size=1e3>x</size>|#FFFFFFFF|32"},
        Case{"<size=>x</size>", "<size=>x</size>|#FFFFFFFF|32"},
        Case{"<b>bold</b>", "<b>bold</b>|#FFFFFFFF|32"},
        Case{"a < b > c", "a < b > c|#FFFFFFFF|32"},
        Case{"<color=#ff0000", "<color=#ff0000|#FFFFFFFF|32"},
        Case{"<<>>", "<<>>|#FFFFFFFF|32"},
        // Crossed tags: the close that does not match the innermost open is text,
        // and the open left without a partner is text too.
        Case{"<color=#ff0000><size=40>a</color></size>",
             "<color=#ff0000>|#FFFFFFFF|32 + a</color>|#FFFFFFFF|40"},
        Case{"<color=#ff0000>a</color></color>", "a|#FF0000FF|32 + </color>|#FFFFFFFF|32"},
        Case{"完成度 <color=#8BFF7F>87%</color>", "完成度 |#FFFFFFFF|32 + 87%|#8BFF7FFF|32"},
        Case{"<color=#ffffffff></color>", ""}));

TEST(RichText, RunsNeverShareAStyleWithTheirNeighbour) {
  // Both tags ask for what kBase already has, white and size 32, so the four pieces end up with
  // equal styles and must merge into one run.
  const auto runs = ParseRichText(std::string_view("a<color=#ffffffff>b</color>c<size=32>d</size>"), kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(EncodeUtf8(runs[0].text), "abcd");
}

TEST(RichText, DeepNestingAndLongInputStayLinear) {
  std::string text;
  // Each pass opens two tags, so "x" sits 4000 levels deep. The closing loop writes </color>
  // before </size>, the reverse of the opening order, so each close meets its partner as the
  // innermost open tag.
  for (int i = 0; i < 2000; ++i) text += "<size=20><color=#102030>";
  text += "x";
  for (int i = 0; i < 2000; ++i) text += "</color></size>";
  const auto runs = ParseRichText(std::string_view(text), kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].style.size, 20.0f);
}

TEST(Utf8, DecodesAndReplacesEveryBadByte) {
  // Covers sequences of one, two, three and four bytes: ten bytes in, four code points out.
  EXPECT_EQ(DecodeUtf8("aé中𝄞"), std::u32string(U"aé中𝄞"));
  // Stray continuation, overlong slash, surrogate, truncated tail: each bad byte is one U+FFFD.
  EXPECT_EQ(DecodeUtf8("\x80"), std::u32string(U"\uFFFD"));
  // C0 cannot start a valid sequence and AF is a continuation byte without a lead, so two
  // replacements come out, not one for the pair.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));
  // E4 B8 begins a three-byte character that never ends; the valid "ab" before it is kept.
  EXPECT_EQ(DecodeUtf8("ab\xE4\xB8"), std::u32string(U"ab\uFFFD\uFFFD"));
  EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD\uFFFD"));  // above U+10FFFF
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("Привет, 世界")), "Привет, 世界");
}

}  // namespace
}  // namespace app
