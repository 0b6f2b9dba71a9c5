// Labels laid out by the engine with the real interface font: every glyph of
// every language the game ships is in the font, and what is measured is
// what is drawn.
#include <gtest/gtest.h>

#include <sstream>

#include "app/text/text_renderer.h"
#include "engine/core/resources.h"
#include "engine/ui/text_layout.h"
#include "i18n/localization_table.h"

namespace ringfall::app {
namespace {

class UiFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = TextRenderer::Create();
    if (!text_) GTEST_SKIP() << "the interface font (fonts-noto-cjk) is not installed";
  }
  // Lays `s` out as a label would and returns what the font lacks among the
  // characters the layout shows.
  std::string Missing(const std::string& s, float width = 900) {
    engine::TextSettings settings;
    settings.fontSize = 40;
    settings.boxWidth = width;
    settings.boxHeight = 4000;
    engine::TextLayout layout;
    engine::LayoutText(s, settings, text_->measurer(), layout);
    return Hex(text_->MissingGlyphs(layout.text));
  }
  static std::string Hex(const std::vector<char32_t>& cps) {
    std::ostringstream os;
    for (char32_t c : cps) os << "U+" << std::hex << static_cast<uint32_t>(c) << " ";
    return os.str();
  }
  std::unique_ptr<TextRenderer> text_;
};

TEST_F(UiFontTest, SamplesInAllNineLanguagesHaveEveryGlyph) {
  const char* samples[] = {
      "Tap to play! Level 12 · 3 stars",                  // en
      "Tippen zum Spielen – Größe, Übung, Straße",        // de
      "Tocca per giocare: è già più città",               // it
      "¡Toca para jugar! ¿Año, niño, corazón?",           // es
      "Toque para jogar: ação, coração, você",            // pt
      "タップしてプレイ！ステージクリア、おめでとう",     // ja
      "点击开始游戏！恭喜您获得了一个现金红包",           // zh
      "Touchez pour jouer : œuvre, garçon, élève, Noël",  // fr
      "Нажмите, чтобы играть! Ёжик съел щётку",           // ru
      "完成度 <color=#8BFF7F>87%</color> <size=100>恭喜!</size>",
  };
  for (const char* s : samples) EXPECT_EQ(Missing(s), "") << s;
  // The check can fail: a character no font of the family has is reported.
  EXPECT_NE(Missing("\xF0\x9F\xA7\xB8"), "");  // U+1F9F8, an emoji
}

TEST_F(UiFontTest, EveryKeyInEveryLanguageHasEveryGlyph) {
  const std::optional<std::string> table = engine::Resources::Load("Localization");
  if (!table) GTEST_SKIP() << "no localisation table among the resources";
  size_t texts = 0;
  for (int language = 0; language < 9; ++language) {
    const ringfall::i18n::TextMap map = ringfall::i18n::ParseLocalizationTable(*table, language);
    for (const auto& [key, value] : map) {
      ++texts;
      EXPECT_EQ(Missing(value), "") << "key " << key << ", language column " << language + 1;
    }
  }
  EXPECT_GT(texts, 9u * 20u) << "the table looks empty";
}

TEST_F(UiFontTest, WrappedCjkLinesStayInsideTheirBox) {
  engine::TextSettings settings;
  settings.fontSize = 32;
  settings.boxWidth = 300;
  settings.boxHeight = 1000;
  engine::TextLayout layout;
  engine::LayoutText("恭喜您获得了一个现金红包，请到提现页面领取您的奖励。", settings, text_->measurer(), layout);
  EXPECT_GT(layout.lines.size(), 1u);
  for (const engine::TextLine& l : layout.lines) EXPECT_LE(l.width, 300.0f + 0.01f);
}

TEST_F(UiFontTest, MeasuredWidthIsWhatARunDraws) {
  for (const char* s : {"Level 12", "恭喜您获得", "Проведите", "ÀÉÎÕÜ"}) {
    for (float size : {20.0f, 40.0f, 63.0f}) {
      Batch2D batch;
      const float measured = text_->measurer().Width(s, size, false);
      const float drawn = text_->DrawRun(batch, s, 10, 50, size, engine::Color::white(), false);
      EXPECT_NEAR(drawn, measured, 0.01f) << s << " at " << size;
      EXPECT_GT(batch.quadCount(), 0u);
    }
  }
  // Larger text is wider; line height and ascent scale with the size.
  EXPECT_GT(text_->measurer().Width("abc", 40, false), text_->measurer().Width("abc", 20, false) * 1.8f);
  EXPECT_NEAR(text_->measurer().LineHeight(40), 2 * text_->measurer().LineHeight(20), 2.0f);
  EXPECT_GT(text_->measurer().Ascent(40), 30.0f);
}

TEST_F(UiFontTest, ARunSpreadsToTheWidthTheLayoutGaveIt) {
  Batch2D batch;
  const float natural = text_->RunWidth("spread me", 30, false);
  EXPECT_NEAR(text_->DrawRun(batch, "spread me", 0, 40, 30, engine::Color::white(), false, natural * 1.1f),
              natural * 1.1f, 0.05f);
  // Absurd widths are held to a sane spread.
  EXPECT_LE(text_->DrawRun(batch, "spread me", 0, 40, 30, engine::Color::white(), false, natural * 50),
            natural * 2.01f);
}

TEST_F(UiFontTest, BoldUsesItsOwnFaceWhenInstalled) {
  if (!text_->hasBold()) GTEST_SKIP() << "no bold face installed";
  EXPECT_NE(text_->measurer().Width("Bold Text", 40, true), text_->measurer().Width("Bold Text", 40, false));
  EXPECT_NE(&text_->font(true), &text_->font(false));
}

}  // namespace
}  // namespace ringfall::app
