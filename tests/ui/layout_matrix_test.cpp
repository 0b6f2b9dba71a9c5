// Every screen a player reaches, in every language and five window shapes,
// as the interface inspector sees it: no visible text leaves the window or
// overlaps another visible text, and no Chinese or Japanese character shows
// outside those two languages (the cash feature's currency sign stays).
// One scene load per language and screen; the window shapes change live.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_inspector.h"
#include "i18n/language_localization_manager.h"
#include "menu_fixture.h"
#include "ui/screen_opener.h"

namespace uitest {
namespace {

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{540, 960}, {960, 540}, {1920, 1080}, {768, 1024}, {2560, 1080}};
const char* const kLanguages[] = {"en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"};

bool IsCjk(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

std::string CjkIn(const std::string& text) {
  std::string found;
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const size_t n = engine::utf8::DecodeAt(text, pos, c);
    if (n == 0) {
      ++pos;
      continue;
    }
    if (IsCjk(c) && c != U'\u5143') engine::utf8::Append(found, c);
    pos += n;
  }
  return found;
}

bool Inside(const engine::UiWidgetInfo& w, const Shape& s) {
  constexpr float kSlack = 1.0f;
  return w.x >= -kSlack && w.y >= -kSlack && w.x + w.width <= s.width + kSlack && w.y + w.height <= s.height + kSlack;
}

float Overlap(const engine::UiWidgetInfo& a, const engine::UiWidgetInfo& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// Texts a player can read: those not under a picture drawn after them that
// covers them at least half opaque (a panel's dimmed backdrop included).
std::vector<engine::UiWidgetInfo> SeenTexts(const engine::UiSnapshot& snap) {
  std::vector<engine::UiWidgetInfo> seen;
  for (size_t i = 0; i < snap.widgets.size(); ++i) {
    const engine::UiWidgetInfo& t = snap.widgets[i];
    if (t.kind != "text") continue;
    const float cx = t.x + t.width * 0.5f, cy = t.y + t.height * 0.5f;
    bool covered = false;
    for (size_t j = i + 1; j < snap.widgets.size() && !covered; ++j) {
      const engine::UiWidgetInfo& o = snap.widgets[j];
      covered = o.kind == "image" && o.alpha >= 0.5f && cx >= o.x && cx <= o.x + o.width && cy >= o.y && cy <= o.y + o.height;
    }
    if (!covered) seen.push_back(t);
  }
  return seen;
}

std::string Describe(const engine::UiWidgetInfo& w) {
  return w.path + " \"" + w.text + "\" at " + std::to_string(static_cast<int>(w.x)) + "," +
         std::to_string(static_cast<int>(w.y)) + " " + std::to_string(static_cast<int>(w.width)) + "x" +
         std::to_string(static_cast<int>(w.height));
}

class LayoutMatrixTest : public MenuSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LayoutMatrixTest, EveryTextOnScreenApartAndInTheLanguage) {
  const std::string screen = GetParam();
  int checkedTexts = 0;
  for (const char* lang : kLanguages) {
    TearDown();
    SetUp();
    engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode(lang));
    LanguageLocalizationManager::GetInstance()->ReloadForTests();
    engine::GameObject* openerObject = engine::GameObject::Create("ScreenOpener");
    engine::Object::DontDestroyOnLoad(openerObject);
    auto* opener = openerObject->AddComponent<ui::ScreenOpener>();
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
      const std::vector<engine::UiWidgetInfo> texts = SeenTexts(snap);
      EXPECT_FALSE(texts.empty()) << where << "nothing to read";
      for (size_t i = 0; i < texts.size(); ++i) {
        const engine::UiWidgetInfo& a = texts[i];
        ++checkedTexts;
        EXPECT_TRUE(Inside(a, shape)) << where << Describe(a) << " leaves the window";
        // The language picker names each language in its own script.
        const bool endonym = a.path.find("/lang_ja/") != std::string::npos || a.path.find("/lang_zh/") != std::string::npos;
        if (!wideScript && !endonym) {
          EXPECT_EQ(CjkIn(a.text), "") << where << Describe(a);
        }
        for (size_t j = i + 1; j < texts.size(); ++j) {
          const engine::UiWidgetInfo& b = texts[j];
          // A few pixels of touching line boxes are not an overlap a player sees.
          const float area = Overlap(a, b);
          EXPECT_LE(area, 0.1f * std::min(a.width * a.height, b.width * b.height))
              << where << Describe(a) << " overlaps " << Describe(b);
        }
      }
    }
  }
  EXPECT_GT(checkedTexts, 9 * 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutMatrixTest,
                         ::testing::ValuesIn(ui::ScreenNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace uitest
