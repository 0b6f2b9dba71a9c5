// The settings page's leaderboard and privacy buttons open panels a player
// can read: the local records from the profile, and the policy in the
// player's language.

#include <set>
#include <string>

#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"
#include "menu_fixture.h"
#include "menus/key_actions.h"
#include "menus/menu_router.h"
#include "profile/profile.h"

namespace menus_test {
namespace {

// The stored level counts from zero, so 41 is shown as 42, while the best score is shown as it is
// stored. Both are written before Load, the hell record after it but before the page opens.
TEST_F(MenuSceneTest, LeaderboardShowsTheRecordsKeptInTheProfile) {
  engine::PlayerPrefs::SetInt("bestScore", 4321);
  engine::PlayerPrefs::SetInt("currentLevel", 41);
  Load();
  ringfall::profile::Current().SetHellRecord(2, 57);
  menu()->panels.settings->Open();
  Frames(1);
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/leaderboard"));
  ASSERT_TRUE(Visible("MenuPanels/recordsBox"));
  engine::Transform* rows = engine::Scene::Find("MenuPanels/recordsBox/card/list/content")->transform();
  ASSERT_GE(rows->childCount(), 4);
  // Joins a row's caption and figure with "=", so one comparison checks both and a failure prints
  // the whole row.
  auto row = [&](int i) {
    engine::Transform* r = rows->GetChild(i);
    return r->Find("what")->gameObject()->GetComponent<engine::Text>()->text() + "=" +
           r->Find("figure")->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(row(0), "Level reached=42");
  EXPECT_EQ(row(1), "Best score=4321");
  // The hell stages begin at row 3, so stage 2 stands in row 2 + 2 = 4.
  EXPECT_EQ(row(4), "Ash Spiral=57%") << "hell stage 2 and its best";
  // One press closes just the uppermost panel; the settings page it was opened from has to survive
  // it.
  EXPECT_TRUE(ringfall::menus::PressBackKey());
  EXPECT_FALSE(Visible("MenuPanels/recordsBox"));
  EXPECT_TRUE(Visible("MenuPanels/settingBox")) << "back on the settings page";
}

// Collects the nine policies in a set, which drops duplicates: if one language fell back to
// another's text, the set would end with 8 entries instead of 9.
TEST_F(MenuSceneTest, PrivacyPolicyIsShownInEachLanguage) {
  std::set<std::string> texts;
  for (const char* lang : {"en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"}) {
    SCOPED_TRACE(lang);
    TearDown();
    SetUp();
    // The language has to be set and the localization manager reloaded before Load, so that the
    // menu is built with the new language's strings.
    engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode(lang));
    ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
    Load();
    menu()->panels.settings->Open();
    Frames(1);
    ASSERT_TRUE(Tap("MenuPanels/settingBox/card/privacy"));
    ASSERT_TRUE(Visible("MenuPanels/privacyBox"));
    const std::string text = TextOf("MenuPanels/privacyBox/card/text/content/policy");
    // The size is in bytes, not characters; in UTF-8, 200 bytes of Japanese are only about 67
    // characters.
    EXPECT_GT(text.size(), 200u);
    // Finding the key itself in the text would mean that the lookup gave no translation.
    EXPECT_EQ(text.find("PRIVACY_TEXT"), std::string::npos);
    texts.insert(text);
    EXPECT_TRUE(ringfall::menus::PressConfirmKey());
    EXPECT_FALSE(Visible("MenuPanels/privacyBox"));
  }
  EXPECT_EQ(texts.size(), 9u) << "a text of its own in every language";
}

// Three scripts are enough to tell a translated stage from one left in English, and both panels
// that name a stage have to agree.
TEST_F(MenuSceneTest, HellStagesAreNamedInThePlayersLanguage) {
  const struct {
    const char* lang;
    const char* name;
    const char* desc;
  } cases[] = {{"en", "Ember Steps", "A warm-up of quick turns"},
               {"ru", "Тлеющие ступени", "Разминка на быстрых поворотах"},
               {"zh", "余烬阶梯", "快速转动热热身"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    TearDown();
    SetUp();
    engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode(c.lang));
    ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
    Load();
    menu()->panels.hellMode->Open();
    Frames(2);
    engine::Transform* cells = engine::Scene::Find("MenuPanels/hellModeBox/card/HellStage/view/content")->transform();
    // The first cell is fetched below, so an empty list must stop the test here.
    ASSERT_GT(cells->childCount(), 0);
    engine::Transform* first = cells->GetChild(0);
    EXPECT_EQ(first->Find("name")->gameObject()->GetComponent<engine::Text>()->text(), c.name);
    EXPECT_EQ(first->Find("desc")->gameObject()->GetComponent<engine::Text>()->text(), c.desc);
    // The records list names them the same way.
    menu()->panels.records->Open();
    Frames(1);
    engine::Transform* rows = engine::Scene::Find("MenuPanels/recordsBox/card/list/content")->transform();
    // Row 3 is the first hell stage, the same one as cell 0 of the stage list.
    EXPECT_EQ(rows->GetChild(3)->Find("what")->gameObject()->GetComponent<engine::Text>()->text(), c.name);
  }
}

}  // namespace
}  // namespace menus_test
