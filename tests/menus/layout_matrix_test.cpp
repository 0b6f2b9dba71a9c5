// Every screen a player reaches, in every language and five window shapes,
// as the interface inspector sees it: no visible text leaves the window or
// overlaps another visible text, and no Chinese or Japanese character shows
// outside those two languages (the cash feature's currency sign stays).
// One scene load per language and screen; the window shapes change live.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_inspector.h"
#include "i18n/language_localization_manager.h"
#include "menu_fixture.h"
#include "menus/screen_opener.h"

namespace menus_test {
namespace {

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{540, 960}, {960, 540}, {1920, 1080}, {768, 1024}, {2560, 1080}};
const char* const kLanguages[] = {"en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"};

class LayoutMatrixTest : public MenuSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LayoutMatrixTest, EveryTextOnScreenApartAndInTheLanguage) {
  const std::string screen = GetParam();
  int checkedTexts = 0;
  for (const char* lang : kLanguages) {
    TearDown();
    SetUp();
    engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode(lang));
    ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
    engine::GameObject* openerObject = engine::GameObject::Create("ScreenOpener");
    engine::Object::DontDestroyOnLoad(openerObject);
    auto* opener = openerObject->AddComponent<ringfall::menus::ScreenOpener>();
    opener->screen = screen;
    Load();
    ASSERT_TRUE(RunUntil([&] { return opener->done(); }, 600)) << screen << " in " << lang;
    Frames(2);
    const bool wideScript = std::string(lang) == "zh" || std::string(lang) == "ja";
    for (const Shape& shape : kShapes) {
      engine::Device::SetScreenSize(shape.width, shape.height);
      Frames(1);
      const std::string where = screen + " " + lang + " " + std::to_string(shape.width) + "x" +
                                std::to_string(shape.height) + ": ";
      const engine::UiSnapshot snap = engine::InspectUi();
      const size_t readable = engine::ReadableTexts(snap).size();
      EXPECT_GT(readable, 0u) << where << "nothing to read";
      checkedTexts += static_cast<int>(readable);
      engine::LayoutCheck check;
      check.wideScript = wideScript;
      // The language picker names each language in its own script.
      check.allowWide = [](const engine::UiWidgetInfo& w) {
        return w.path.find("/lang_ja/") != std::string::npos || w.path.find("/lang_zh/") != std::string::npos;
      };
      for (const std::string& problem : engine::FindLayoutProblems(snap, check)) ADD_FAILURE() << where << problem;
    }
  }
  EXPECT_GT(checkedTexts, 9 * 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutMatrixTest, ::testing::ValuesIn(ringfall::menus::ScreenNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace menus_test
