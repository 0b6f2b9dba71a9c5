// Every label of every panel, in each of the nine languages, fits its box:
// no line cut off, no line wider than the box, and the best fit keeps the
// text readable.

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"
#include "menu_fixture.h"
#include "menus/gift_shop.h"
#include "menus/menu_router.h"
#include "menus/stamina_top_up.h"
#include "menus/widget_kit.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

// Works from the parent down and accepts null, so a root that Scene::Find does not find is skipped
// here without a failure. The minimum count at the end of the test guards against checking too
// little.
void ActivateAll(engine::GameObject* go) {
  if (!go) return;
  go->SetActive(true);
  for (int i = 0; i < go->transform()->childCount(); ++i) ActivateAll(go->transform()->GetChild(i)->gameObject());
}

// Climbs from the object to its root, putting each parent's name in front: c inside b inside a
// gives "a/b/c". It names the label in failure messages.
std::string PathOf(engine::GameObject* go) {
  std::string path = go->name();
  for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// Japanese and Chinese break between characters.
bool HasWideCharacters(const std::string& s) {
  // In UTF-8, kana start with byte 0xE3 and common Chinese characters with 0xE4 to 0xE9, while
  // accented Latin and Cyrillic letters start lower and continuation bytes end at 0xBF. The loop
  // variable must be unsigned, because a signed char would be negative here and never match.
  for (unsigned char c : s)
    if (c >= 0xE3) return true;
  return false;
}

// Counts the starts of words, so repeated, leading or trailing spaces add nothing: " New  record"
// gives 2.
size_t Words(const std::string& s) {
  size_t words = 0;
  bool in = false;
  for (char c : s) {
    const bool space = c == ' ' || c == '\n';
    if (!space && !in) ++words;
    in = !space;
  }
  return words;
}

class TextFitTest : public MenuSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TextFitTest, EveryLabelFitsItsBox) {
  // The order matters: the language is set first, then the translations are reloaded, and only
  // then is the scene built with its labels.
  engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode(GetParam()));
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  Load();
  ringfall::menus::MenuRouter* ui = menu();
  ASSERT_NE(ui, nullptr);
  // Fill the dynamic texts: the gift list, a top-up, a message box, the revive price.
  ui->shopBox->GetComponent<ringfall::menus::ShopPanel>()->ShowShop(-1);
  ui->panels.messageBox->Inform(ringfall::menus::Tr("GETSKIN"), ringfall::menus::Tr("NEW_SKIN"), nullptr);
  ui->panels.revive->Offer(90.0f);
  ActivateAll(engine::Scene::Find("MenuCanvas"));
  ActivateAll(engine::Scene::Find("MenuPanels"));
  ActivateAll(engine::Scene::Find("BallCanvas"));
  // This comes after the roots are switched on, because a lookup does not find an object hidden by
  // its parent.
  engine::Scene::Find("ResourceBox")->GetComponent<ringfall::menus::StaminaTopUp>()->ShowType(2);
  BallController* ball = BallController::Instance();
  ringfall::menus::SetLabel(ball->screens.finishTimeText.get(), ringfall::menus::Tr("USETIME", "125"));
  ringfall::menus::SetLabel(ball->screens.finishSkinText.get(), ringfall::menus::Tr("LEFTBYMATERIAL", "57"));
  ringfall::menus::SetLabel(ball->screens.gameOverRecord.get(), ringfall::menus::Tr("NEW_RECORD"));
  Frames(2);
  // The panels' own code ran during those two frames and may have hidden parts again, so both
  // roots are switched on once more before measuring.
  ActivateAll(engine::Scene::Find("MenuCanvas"));
  ActivateAll(engine::Scene::Find("MenuPanels"));
  Frames(1);

  int checked = 0;
  for (engine::Text* text : engine::Scene::FindObjectsOfType<engine::Text>()) {
    if (text->text().empty()) continue;
    const engine::TextLayout& layout = text->layout();
    const engine::UiRect box = engine::RectTransform::Of(*text->gameObject())->rect();
    const std::string where = PathOf(text->gameObject()) + " \"" + text->text() + "\"";
    EXPECT_FALSE(layout.truncated) << where;
    EXPECT_LE(layout.width, box.width + 0.5f) << where;
    EXPECT_LE(layout.height, box.height + 0.5f) << where;
    // The limit is 24, or the label's own size if that is smaller: a label set to 40 may shrink to
    // 24, one set to 18 may not shrink at all.
    EXPECT_GE(layout.fontSize, std::min<float>(24.0f, static_cast<float>(text->fontSize()))) << where;
    // Text written with spaces wraps between words, never inside one.
    if (!HasWideCharacters(text->text())) {
      // Two words can fill at most two lines, so a third line would mean that a word was split.
      EXPECT_LE(layout.lines.size(), Words(text->text())) << where;
    }
    ++checked;
  }
  // Without this, a scene with hardly any labels would pass, since the loop would have nothing to
  // reject.
  EXPECT_GT(checked, 120);
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, TextFitTest,
                         ::testing::Values("en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace menus_test
