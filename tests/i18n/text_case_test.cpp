/*
 * Checks upper-casing of UTF-8 text, for whole strings and for single code points. The string
 * cases form one table of input and expected output, all run through the same comparison; they
 * also cover markup and broken bytes, which must come through unchanged. The code point test picks
 * letters whose capital does not lie at the usual distance.
 */
#include "i18n/text_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ringfall::i18n::ToUpperCodePoint;
using ringfall::i18n::ToUpperText;

// The name becomes the suffix of the test's name, so it must be unique and use only letters,
// digits and underscores.
struct CaseCase {
  const char* name;
  std::string text;
  std::string upper;
};

class UpperCase : public ::testing::TestWithParam<CaseCase> {};

TEST_P(UpperCase, ConvertsTheText) { EXPECT_EQ(ToUpperText(GetParam().text), GetParam().upper); }

// Known tags stay as written, while <hello> counts as plain text. Broken bytes are copied and the
// ASCII around them is still converted. The bytes C1 A1 would decode loosely to 0x61, "a", so
// turning them into "A" would mean an overlong form was accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpperCase,
    ::testing::Values(
        CaseCase{"ascii", "level 12 done!", "LEVEL 12 DONE!"},
        CaseCase{"german", "größer über äöü", "GRÖSSER ÜBER ÄÖÜ"},
        CaseCase{"french", "déjà où ça œuvre ÿ", "DÉJÀ OÙ ÇA ŒUVRE Ÿ"},
        CaseCase{"spanish_portuguese", "¡niño! ação", "¡NIÑO! AÇÃO"},
        CaseCase{"latin_extended", "łódź ščř ő ı", "ŁÓDŹ ŠČŘ Ő I"},
        CaseCase{"vietnamese", "tiếng việt ơ ư", "TIẾNG VIỆT Ơ Ư"}, CaseCase{"russian", "привет, ёжик", "ПРИВЕТ, ЁЖИК"},
        CaseCase{"ukrainian", "їжак ґанок", "ЇЖАК ҐАНОК"}, CaseCase{"greek", "καλημέρα σας ά ώ", "ΚΑΛΗΜΈΡΑ ΣΑΣ Ά Ώ"},
        CaseCase{"cjk_and_kana_untouched", "新記録！ひらがな カタカナ 你好", "新記録！ひらがな カタカナ 你好"},
        CaseCase{"fullwidth_latin", "ａｂｃ", "ＡＢＣ"},
        CaseCase{"colour_markup_kept", "<color=#ffffffff>big</color> win", "<color=#ffffffff>BIG</color> WIN"},
        CaseCase{"size_and_bold_kept", "<size=40><b>x</b></size>", "<size=40><b>X</b></size>"},
        CaseCase{"plain_angle_brackets_upper_cased", "a < b > c <hello>", "A < B > C <HELLO>"},
        CaseCase{"unterminated_tag_upper_cased", "<color=red", "<COLOR=RED"},
        CaseCase{"invalid_utf8_kept", std::string("a\xC3(b\xFF\xE2\x82z"), std::string("A\xC3(B\xFF\xE2\x82Z")},
        CaseCase{"overlong_encoding_kept", std::string("\xC1\xA1"), std::string("\xC1\xA1")},
        CaseCase{"empty", "", ""}),
    [](const ::testing::TestParamInfo<CaseCase>& info) { return std::string(info.param.name); });

TEST(UpperCaseCodePoints, PairedBlocksMapToTheirCapitals) {
  EXPECT_EQ(ToUpperCodePoint(U'ā'), U'Ā');
  EXPECT_EQ(ToUpperCodePoint(U'Ā'), U'Ā');
  // Pairs do not all start on an even number: ā is U+0101 with its capital at U+0100, but ĺ is
  // U+013A with its capital at U+0139.
  EXPECT_EQ(ToUpperCodePoint(U'ĺ'), U'Ĺ');
  EXPECT_EQ(ToUpperCodePoint(U'ž'), U'Ž');
  // Final sigma shares its capital with σ. Subtracting the usual 0x20 from U+03C2 would give
  // U+03A2, which is unassigned.
  EXPECT_EQ(ToUpperCodePoint(U'ς'), U'Σ');
  EXPECT_EQ(ToUpperCodePoint(U'ѣ'), U'Ѣ');
  EXPECT_EQ(ToUpperCodePoint(U'ӂ'), U'Ӂ');
  // The capital lies two below, U+01C6 to U+01C4, because the title case form sits between them.
  EXPECT_EQ(ToUpperCodePoint(U'ǆ'), U'Ǆ');
  // The division sign lies among the Latin-1 small letters, yet has no capital; 0x20 below it is
  // the multiplication sign.
  EXPECT_EQ(ToUpperCodePoint(U'÷'), U'÷');
  EXPECT_EQ(ToUpperCodePoint(U'ĸ'), U'ĸ');
  EXPECT_EQ(ToUpperCodePoint(U'µ'), U'Μ');
  EXPECT_EQ(ToUpperCodePoint(0x1F600), char32_t{0x1F600});
}

}  // namespace
