// Layout with a fixed-width stand-in font (exact numbers), then the real
// interface font over the nine languages.
#include "app/text/text_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/text/line_breaking.h"
#include "app/text/text_renderer.h"
#include "app/text/utf8.h"
#include "engine/core/resources.h"
#include "i18n/localization_table.h"

namespace app {
namespace {

// Every glyph is half the pixel size wide (CJK: the full size); lines are
// 1.25 x size, ascent 1.0 x size. 'X' is missing from this font.
class FixedFont final : public GlyphSource {
 public:
  GlyphMetrics Glyph(char32_t c, int size) override {
    return {IsCjkBreakable(c) ? static_cast<float>(size) : size * 0.5f, c != U'X'};
  }
  LineMetrics Line(int size) override { return {static_cast<float>(size), size * 0.25f, size * 1.25f}; }
};

std::vector<StyledRun> Plain(const char* utf8, float size = 20.0f) {
  return {StyledRun{DecodeUtf8(utf8), TextStyle{engine::Color::white(), size}}};
}

std::vector<std::string> Lines(const TextLayout& layout, const std::u32string& source) {
  // Rebuild each line's visible text from the placed glyphs.
  std::vector<std::string> out;
  (void)source;
  for (const LaidOutLine& l : layout.lines) {
    std::u32string s;
    for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) s.push_back(layout.glyphs[i].codepoint);
    out.push_back(EncodeUtf8(s));
  }
  return out;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsLongerThanTheBox) {
  FixedFont font;
  LayoutOptions o;
  o.maxWidth = 100;  // ten glyphs of 10 px
  const auto runs = Plain("the quick brown fox jumps");
  const TextLayout t = LayoutText(runs, o, font);
  EXPECT_EQ(Lines(t, runs[0].text), (std::vector<std::string>{"thequick", "brownfox", "jumps"}));
  EXPECT_FLOAT_EQ(t.lines[0].width, 90);  // "the quick", the trailing space hangs
  EXPECT_FLOAT_EQ(t.height, 3 * 25.0f);
  EXPECT_FLOAT_EQ(t.lines[1].baseline, 25.0f + 20.0f);

  const TextLayout longWord = LayoutText(Plain("abcdefghijklmnopqrstuvwxy"), o, font);
  EXPECT_EQ(Lines(longWord, {}), (std::vector<std::string>{"abcdefghij", "klmnopqrst", "uvwxy"}));
}

// 'i' and space are 2 px, 'W' 50 px, everything else 10 px.
class UnevenFont final : public GlyphSource {
 public:
  GlyphMetrics Glyph(char32_t c, int) override {
    return {c == U'i' || c == U' ' ? 2.0f : (c == U'W' ? 50.0f : 10.0f), true};
  }
  LineMetrics Line(int size) override { return {static_cast<float>(size), 0, static_cast<float>(size)}; }
};

TEST(TextLayout, TextCarriedToTheNextLineIsWrappedAgainWhenItIsStillTooWide) {
  // Wrapping after "i " carries "aaaaaaaaW" (130 px) down; it must break again.
  UnevenFont font;
  LayoutOptions o;
  o.maxWidth = 100;
  const TextLayout t = LayoutText(Plain("i aaaaaaaaW"), o, font);
  EXPECT_EQ(Lines(t, {}), (std::vector<std::string>{"i", "aaaaaaaa", "W"}));
  for (const LaidOutLine& l : t.lines) EXPECT_LE(l.width, 100.0f);
}

TEST(TextLayout, NoWidthMeansOneLinePerBreak) {
  FixedFont font;
  const TextLayout t = LayoutText(Plain("one two\n\nthree"), LayoutOptions{}, font);
  EXPECT_EQ(Lines(t, {}), (std::vector<std::string>{"onetwo", "", "three"}));
  EXPECT_FLOAT_EQ(t.height, 75);
  EXPECT_FLOAT_EQ(t.width, 70);
}

TEST(TextLayout, CjkWrapsBetweenCharactersButKeepsClosingPunctuation) {
  FixedFont font;
  LayoutOptions o;
  o.maxWidth = 60;  // three CJK glyphs of 20 px
  const TextLayout t = LayoutText(Plain("恭喜您获得了红包。"), o, font);
  // "了红包" would leave "。" to start a line, so "包" moves down with it.
  EXPECT_EQ(Lines(t, {}), (std::vector<std::string>{"恭喜您", "获得了", "红包。"}));
  const TextLayout k = LayoutText(Plain("获得了红包。"), o, font);
  EXPECT_EQ(Lines(k, {}), (std::vector<std::string>{"获得了", "红包。"}));
  const TextLayout q = LayoutText(Plain("您获「红包」"), o, font);
  EXPECT_EQ(Lines(q, {}), (std::vector<std::string>{"您获", "「红", "包」"}))
      << "an opening bracket never ends a line, a closing one never starts one";
}

TEST(TextLayout, AlignsLinesInTheBox) {
  FixedFont font;
  struct Row {
    HAlign h;
    VAlign v;
    float firstX;
    float firstBaseline;
  };
  // "ab" is 20 px wide and 25 px tall in a 100 x 100 box.
  for (const Row& r : {Row{HAlign::Left, VAlign::Top, 0, 20}, Row{HAlign::Center, VAlign::Middle, 40, 57.5f},
                       Row{HAlign::Right, VAlign::Bottom, 80, 95}}) {
    LayoutOptions o;
    o.maxWidth = 100;
    o.boxHeight = 100;
    o.hAlign = r.h;
    o.vAlign = r.v;
    const TextLayout t = LayoutText(Plain("ab"), o, font);
    ASSERT_EQ(t.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(t.glyphs[0].x, r.firstX);
    EXPECT_FLOAT_EQ(t.glyphs[0].y, r.firstBaseline);
  }
}

TEST(TextLayout, MixedSizesShareABaselineAndScaleTogether) {
  FixedFont font;
  auto runs = ParseRichText(std::string_view("a<size=40>B</size>c"), TextStyle{engine::Color::white(), 20});
  LayoutOptions o;
  o.sizeScale = 0.5f;
  const TextLayout t = LayoutText(runs, o, font);
  ASSERT_EQ(t.glyphs.size(), 3u);
  EXPECT_EQ(t.glyphs[0].pixelSize, 10);
  EXPECT_EQ(t.glyphs[1].pixelSize, 20);
  EXPECT_FLOAT_EQ(t.glyphs[0].y, 20);  // the tallest ascent sets the baseline
  EXPECT_FLOAT_EQ(t.glyphs[1].y, 20);
  EXPECT_FLOAT_EQ(t.glyphs[2].x, 5 + 10);
  EXPECT_FLOAT_EQ(t.height, 25);
}

TEST(TextLayout, CountsMissingGlyphsOnceEachAndSkipsInvisibles) {
  FixedFont font;
  const TextLayout t = LayoutText(Plain("aXbX c\n"), LayoutOptions{}, font);
  EXPECT_EQ(t.missingGlyphs, 2);
  EXPECT_EQ(t.missing, std::vector<char32_t>{U'X'});
  EXPECT_EQ(t.glyphs.size(), 5u);  // no glyph for the space or the break
}

// ---- The real interface font -------------------------------------------

class UiFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = TextRenderer::Create();
    if (!text_) GTEST_SKIP() << "the interface font (fonts-noto-cjk) is not installed";
  }
  // Lays out `s` and returns the code points the font lacks.
  std::vector<char32_t> Missing(const std::string& s) {
    LabelOptions o;
    o.scale = 1.0f;
    return text_->Layout(s, 600, 0, TextStyle{engine::Color::white(), 40}, o).missing;
  }
  std::unique_ptr<TextRenderer> text_;
};

std::string Hex(const std::vector<char32_t>& cps) {
  std::ostringstream os;
  for (char32_t c : cps) os << "U+" << std::hex << static_cast<uint32_t>(c) << " ";
  return os.str();
}

TEST_F(UiFontTest, SamplesInAllNineLanguagesHaveEveryGlyph) {
  const char* samples[] = {
      "Tap to play! Level 12 · 3 stars",                      // en
      "Tippen zum Spielen – Größe, Übung, Straße",            // de
      "Tocca per giocare: è già più città",                   // it
      "¡Toca para jugar! ¿Año, niño, corazón?",               // es
      "Toque para jogar: ação, coração, você",                // pt
      "タップしてプレイ！ステージクリア、おめでとう",         // ja
      "点击开始游戏！恭喜您获得了一个现金红包",               // zh
      "Touchez pour jouer : œuvre, garçon, élève, Noël",      // fr
      "Нажмите, чтобы играть! Ёжик съел щётку",               // ru
      "完成度 <color=#8BFF7F>87%</color> <size=100>恭喜!</size>",
  };
  for (const char* s : samples) EXPECT_EQ(Hex(Missing(s)), "") << s;
}

TEST_F(UiFontTest, EveryKeyInEveryLanguageHasEveryGlyph) {
  const std::optional<std::string> table = engine::Resources::Load("Localization");
  if (!table) GTEST_SKIP() << "no localisation table among the resources";
  size_t texts = 0;
  for (int language = 0; language < 9; ++language) {
    const OrvoGames::i18n::TextMap map = OrvoGames::i18n::ParseLocalizationTable(*table, language);
    for (const auto& [key, value] : map) {
      ++texts;
      EXPECT_EQ(Hex(Missing(value)), "") << "key " << key << ", language column " << language + 1;
    }
  }
  EXPECT_GT(texts, 9u * 20u) << "the table looks empty";
}

TEST_F(UiFontTest, WrappedCjkLineStaysInsideItsBox) {
  LabelOptions o;
  const TextLayout t = text_->Layout("恭喜您获得了一个现金红包，请到提现页面领取您的奖励。", 300, 0,
                                     TextStyle{engine::Color::white(), 32}, o);
  EXPECT_GT(t.lines.size(), 1u);
  for (const LaidOutLine& l : t.lines) EXPECT_LE(l.width, 300.0f);
}

}  // namespace
}  // namespace app
