#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_layout.h"
#include "engine/ui/text_measurer.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

// With the fixed measurer at 40 px: a character is 20 px wide (CJK 40), a
// line 50 px high with the baseline 40 px below its top.
TextLayout Lay(const std::string& text, float w, float h, TextAnchor anchor = TextAnchor::UpperLeft,
               TextSettings s = {}) {
  s.boxWidth = w;
  s.boxHeight = h;
  s.alignment = anchor;
  TextLayout out;
  LayoutText(text, s, TextMeasurer::Current(), out);
  return out;
}

std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  for (const TextLine& line : l.lines) {
    std::string s;
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) s += l.TextOf(l.runs[static_cast<size_t>(r)]);
    out.push_back(s);
  }
  return out;
}

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksLinesWhereAReaderExpects) {
  const WrapCase c = GetParam();
  EXPECT_EQ(Lines(Lay(c.text, c.width, 1000)), c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Breaks, TextWrapTest,
                         ::testing::Values(WrapCase{"aaa bbb ccc", 150, {"aaa bbb", "ccc"}},
                                           WrapCase{"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
                                           // Spaces at a break take no room; spaces after a hard break stay.
                                           WrapCase{"aaa    bbb", 80, {"aaa", "bbb"}},
                                           WrapCase{"a\n  b", 1000, {"a", "  b"}},
                                           // A word longer than the line is broken between characters.
                                           WrapCase{"abcdefghij", 100, {"abcde", "fghij"}},
                                           WrapCase{"xx abcdefghij", 100, {"xx", "abcde", "fghij"}},
                                           // CJK breaks between any two characters.
                                           WrapCase{"关卡一二三四", 160, {"关卡一二", "三四"}},
                                           WrapCase{"Level 关卡", 150, {"Level", "关卡"}},
                                           // A style change inside a word does not split it.
                                           WrapCase{"ab<b>cd</b>ef gh", 130, {"abcdef", "gh"}},
                                           WrapCase{"a\n\nb\n", 1000, {"a", "", "b", ""}}, WrapCase{"", 100, {}}));

TEST(TextLayoutTest, AlignsLinesAndTheBlockInNinePositions) {
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  // "abcd" is 80 px wide and 50 px high in a 200 x 150 box.
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::UpperCenter, 60, 0},
                        Case{TextAnchor::UpperRight, 120, 0}, Case{TextAnchor::MiddleLeft, 0, 50},
                        Case{TextAnchor::MiddleCenter, 60, 50}, Case{TextAnchor::LowerRight, 120, 100}}) {
    const TextLayout l = Lay("abcd", 200, 150, c.anchor);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.lines[0].x, c.x) << static_cast<int>(c.anchor);
    EXPECT_EQ(l.lines[0].top, c.top) << static_cast<int>(c.anchor);
    EXPECT_EQ(l.lines[0].baseline, c.top + 40) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayoutTest, LinesThatDoNotFitBelowAreCutUnlessOverflowIsAllowed) {
  TextLayout l = Lay("a b c", 20, 120);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(l.truncated);
  EXPECT_EQ(l.height, 150.0f);
  TextSettings s;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  l = Lay("a b c", 20, 120, TextAnchor::UpperLeft, s);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(l.truncated);
  s = {};
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(Lines(Lay("a b c", 20, 120, TextAnchor::UpperLeft, s)), (std::vector<std::string>{"a b c"}));
  // A box too low for one line shows nothing.
  EXPECT_TRUE(Lay("a", 100, 10).lines.empty());
}

TEST(TextLayoutTest, BestFitTakesTheLargestWholeSizeThatFits) {
  TextSettings s;
  s.bestFit = true;
  s.bestFitMinSize = 10;
  s.bestFitMaxSize = 80;
  // Ten characters in 300 x 100 on one line: 10 x size/2 <= 300 and 1.25 size <= 100.
  EXPECT_EQ(Lay("abcdefghij", 300, 100, TextAnchor::UpperLeft, s).fontSize, 60.0f);
  // Nothing fits: the smallest size.
  EXPECT_EQ(Lay("abcdefghij", 10, 5, TextAnchor::UpperLeft, s).fontSize, 10.0f);
  // Rich sizes scale with the fitted size.
  s.fontSize = 40;
  const TextLayout l = Lay("a<size=20>b</size>", 1000, 50, TextAnchor::UpperLeft, s);
  EXPECT_EQ(l.fontSize, 40.0f);
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[1].size, 20.0f);
}

TEST(TextLayoutTest, BestFitKeepsWordsWholeWhenASmallerSizeInTheRangeAllowsIt) {
  TextSettings s;
  s.bestFit = true;
  s.bestFitMinSize = 28;
  s.bestFitMaxSize = 34;
  // 13 characters in 196 x 84: at 34 px the word would break over two lines;
  // at 30 px (13 x 15 = 195) it stays whole on one.
  const TextLayout l = Lay("Einstellungen", 196, 84, TextAnchor::UpperLeft, s);
  EXPECT_EQ(l.fontSize, 30.0f);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"Einstellungen"}));
  EXPECT_FALSE(l.brokeWord);
  // No size of the range keeps it whole: the largest that fits, broken.
  s.bestFitMinSize = 33;
  const TextLayout broken = Lay("Einstellungen", 196, 84, TextAnchor::UpperLeft, s);
  EXPECT_EQ(broken.fontSize, 33.0f);  // two lines of 1.25 x 33 within 84
  EXPECT_TRUE(broken.brokeWord);
  EXPECT_EQ(broken.lines.size(), 2u);
}

TEST(TextLayoutTest, ALargerRichSizeMakesItsLineTaller) {
  const TextLayout l = Lay("a <size=80>B</size>\nc", 1000, 1000);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].height, 100.0f);
  EXPECT_EQ(l.lines[0].baseline, 80.0f);
  EXPECT_EQ(l.lines[1].top, 100.0f);
  ASSERT_EQ(l.runs.size(), 3u);
  EXPECT_EQ(l.runs[1].x, 40.0f);
  EXPECT_EQ(l.runs[1].width, 40.0f);
}

TEST(TextLayoutTest, BrokenBytesAndOddSettingsLayOutWithoutHarm) {
  TextSettings s;
  s.fontSize = -5;
  s.lineSpacing = 0.0f / 0.0f;
  const TextLayout l = Lay("\xff\xfe ok \xe4\xb8", 1000, 1000, TextAnchor::UpperLeft, s);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.fontSize, 1.0f);
  EXPECT_GT(l.lines[0].height, 0.0f);
}

class MeasuredTwice final : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float size, bool) const override { return utf8.size() * size; }
  float LineHeight(float size) const override { return size; }
  float Ascent(float size) const override { return size; }
};

TEST_F(UiTest, LabelsLayOutAgainWhenTextRectOrMeasurerChanges) {
  MakeCanvas();
  GameObject* box = MakeBox("label", canvasObject, {100, 200});
  Text* text = box->AddComponent<Text>("aaa bbb");
  EXPECT_EQ(Lines(text->layout()), (std::vector<std::string>{"aaa", "bbb"}));
  box->GetComponent<RectTransform>()->sizeDelta = {400, 200};
  EXPECT_EQ(Lines(text->layout()), (std::vector<std::string>{"aaa bbb"}));
  text->SetText("x");
  EXPECT_EQ(Lines(text->layout()), (std::vector<std::string>{"x"}));
  EXPECT_EQ(text->layout().width, 20.0f);
  MeasuredTwice wide;
  TextMeasurer::Install(&wide);
  EXPECT_EQ(text->layout().width, 40.0f);
  TextMeasurer::Install(nullptr);
  EXPECT_EQ(text->layout().width, 20.0f);
  text->SetText("aaa bbb");
  box->GetComponent<RectTransform>()->sizeDelta = {100, 200};
  EXPECT_EQ(text->preferredWidth(), 140.0f);
  EXPECT_EQ(text->preferredHeight(), 100.0f);
}

TEST_F(UiTest, LabelSettingsAreKeptInRange) {
  MakeCanvas();
  Text* text = MakeBox("label", canvasObject, {100, 100})->AddComponent<Text>();
  text->SetFontSize(0);
  EXPECT_EQ(text->fontSize(), 1);
  text->SetFontSize(100000);
  EXPECT_EQ(text->fontSize(), 500);
  text->SetBestFitRange(50, 20);
  EXPECT_EQ(text->resizeTextMinSize(), 20);
  EXPECT_EQ(text->resizeTextMaxSize(), 50);
  text->SetLineSpacing(-1);
  EXPECT_EQ(text->lineSpacing(), 1.0f);
}

}  // namespace
}  // namespace uitest
