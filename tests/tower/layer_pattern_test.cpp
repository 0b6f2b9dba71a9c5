// The pattern file reader: what a valid file gives, and that every kind of
// damage leaves the pattern out with a reason.
#include <gtest/gtest.h>

#include <string>

#include "tower/layer_pattern.h"

namespace {

using ringfall::tower::LayerPattern;
using ringfall::tower::ParseLayerPattern;

// These tests feed small texts to the pattern parser and look at its result, which holds either a
// pattern or an error string. The first test reads one valid text that mixes several input quirks
// and then checks the sorted segments and the gaps worked out from them. The other two expect an
// error and match a fragment of its message, so a text refused for the wrong reason also fails.
TEST(LayerPatternParse, ReadsSegmentsDecorationsAndPieces) {
  // Covers a byte order mark, a comment line, both line endings, padded fields, a blank line and a
  // last line without a newline.
  const std::string text =
      "\xEF\xBB\xBF# a pattern\r\n"
      "segment,Untagged,300,90\r\n"
      "segment , Fail , 30 , 40.5\n"
      "\n"
      "decoration,warning labels,45\n"
      "pickup,coin,200\n"
      "segment,chenshi,100,60";
  const tl::expected<LayerPattern, std::string> p = ParseLayerPattern(text, "Layers/x");
  // The lines below read through p, which is valid only when it holds a pattern.
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(p->name, "Layers/x");
  ASSERT_EQ(p->segments.size(), 3u);
  // Sorted by start; the plate from 300 wraps past 0 up to 30.
  EXPECT_EQ(p->segments[0].tag, "Fail");
  EXPECT_FLOAT_EQ(p->segments[0].span, 40.5f);
  EXPECT_EQ(p->segments[1].tag, "chenshi");
  EXPECT_EQ(p->segments[2].tag, "Untagged");
  ASSERT_EQ(p->decorations.size(), 1u);
  EXPECT_EQ(p->decorations[0].tag, "warning labels");
  ASSERT_EQ(p->pickups.size(), 1u);
  EXPECT_EQ(p->pickups[0].kind, "coin");
  // Free arcs: 70.5-100 and 160-300; the theme plate counts as a gap only when asked.
  EXPECT_FLOAT_EQ(p->WidestGap(), 140.0f);
  EXPECT_FLOAT_EQ(p->WidestGap(false), 229.5f);
  EXPECT_FLOAT_EQ(p->SpanOf("Fail"), 40.5f);
}

TEST(LayerPatternParse, RejectsDamagedFiles) {
  // Each text should break one rule; why is the part of the message that names it.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "no segment"},
      {"# only a comment\n", "no segment"},
      {"segment,Untagged,0\n", "expected segment"},
      {"segment,Untagged,0,90,1\n", "expected segment"},
      {"segment,Safe,0,90\n", "expected segment"},
      {"segment,Untagged,360,10\n", "expected segment"},
      {"segment,Untagged,-5,10\n", "expected segment"},
      {"segment,Untagged,0,0\n", "expected segment"},
      {"segment,Untagged,0,361\n", "expected segment"},
      {"segment,Untagged,0,ninety\n", "expected segment"},
      {"segment,Untagged,0,1e3\n", "expected segment"},
      {"segment,Untagged,0,90\nsegment,Fail,80,20\n", "overlaps"},
      {"segment,Untagged,300,90\nsegment,Fail,20,20\n", "overlaps"},
      {"segment,Untagged,0,90\ndecoration,lamp,10\n", "expected decoration"},
      {"segment,Untagged,0,90\npickup,boost,10\n", "expected pickup"},
      {"segment,Untagged,0,90\nspike,10\n", "unknown record"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseLayerPattern(c.text, "t");
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.error().find(c.why), std::string::npos) << c.text << " -> " << parsed.error();
  }
}

TEST(LayerPatternParse, BoundsTheWorkOfAHugeFile) {
  std::string many;
  // The valid segment put in front below leaves the number of records as the reason to refuse.
  for (int i = 0; i < 200; ++i) many += "decoration,candy,10\n";
  const auto tooMany = ParseLayerPattern("segment,Untagged,0,90\n" + many, "t");
  ASSERT_FALSE(tooMany);
  EXPECT_NE(tooMany.error().find("more than"), std::string::npos);
  // One byte over the limit. The text is a single comment, so "larger than" rather than "no
  // segment" shows that the size is what gets reported.
  const auto tooBig = ParseLayerPattern(std::string(ringfall::tower::kMaxPatternBytes + 1, '#'), "t");
  ASSERT_FALSE(tooBig);
  EXPECT_NE(tooBig.error().find("larger than"), std::string::npos);
}

}  // namespace
