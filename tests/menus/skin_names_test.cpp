// A skin's name says what the ball looks like: the English names of the
// language table against the patterns of the balls and icons.

#include <string>

#include "i18n/language_localization_manager.h"
#include "menu_fixture.h"
#include "menus/skin_looks.h"

namespace menus_test {
namespace {

// Row order is id order: the loop uses the index as the skin id, so row 4, Grape Stripes, is held
// against the text under SKIN_NAME_4 and the pattern of SkinLookOf(4). Reordering rows breaks the
// pairing.
TEST_F(MenuSceneTest, EverySkinsNameFitsItsLook) {
  using P = ringfall::menus::SkinPattern;
  // Sized by kSkinCount, so extra rows do not compile, but a missing row would be filled with a
  // null name and a zero pattern.
  const struct {
    const char* name;
    P pattern;
  } skins[ringfall::menus::kSkinCount] = {
      {"Classic", P::Plain},
      {"Sun", P::Plain},
      {"Lime", P::Plain},
      {"Ocean", P::Plain},
      {"Grape Stripes", P::Stripes},
      {"Mint Stripes", P::Stripes},
      {"Frank", P::Halves},
      {"Vampire", P::Halves},
      {"Pumpkin", P::Dots},
      {"Watermelon", P::Dots},
      {"Star", P::Star},
      {"Comet", P::Star},
      {"Eight Ball", P::Eight},
      {"Beach Ball", P::Beach},
      {"Planet", P::Ring},
      {"Donut", P::Ring},
      {"Smiley", P::Face},
      {"Chill", P::Face},
      {"Lollipop", P::Swirl},
      {"Jungle Swirl", P::Swirl},
  };
  ringfall::i18n::LanguageLocalizationManager* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  for (int id = 0; id < ringfall::menus::kSkinCount; ++id) {
    EXPECT_EQ(texts->GetString("SKIN_NAME_" + std::to_string(id)), skins[id].name) << id;
    // Compared by name, so a mismatch prints words instead of enum values.
    EXPECT_EQ(ringfall::menus::PatternName(ringfall::menus::SkinLookOf(id).pattern),
              ringfall::menus::PatternName(skins[id].pattern))
        << id << " " << skins[id].name;
  }
}

}  // namespace
}  // namespace menus_test
