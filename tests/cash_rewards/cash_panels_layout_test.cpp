// Every cash-reward panel in every language and five window shapes: its
// texts stay in the window and apart, and show no Chinese outside Chinese
// and Japanese (the currency sign 元 stays). One client per language and
// panel; the window shapes change live.

#include <string>

#include "cash_rewards/panel_preview.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_inspector.h"
#include "i18n/language_localization_manager.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

class CashPanelsLayout : public RedPacketTest {
 protected:
  void Open(const char* lang, const std::string& panel) {
    TearDown();
    SetUp();
    UseWidgetPanels();
    engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode(lang));
    ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
    manager = nullptr;
    StartAndLogin(1.0f);
    manager->Show();
    engine::GameObject::Create("preview")->AddComponent<ringfall::cash_rewards::RedPacketPanelPreview>()->panel = panel;
    Frames(60);  // opened, and its motion over
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Device::SetScreenSize(540, 960);
    RedPacketTest::TearDown();
  }
};

TEST_F(CashPanelsLayout, EveryPanelFitsEveryWindowInEveryLanguage) {
  const struct { int width, height; } shapes[] = {{540, 960}, {960, 540}, {1920, 1080}, {768, 1024}, {2560, 1080}};
  int readable = 0;
  for (const char* lang : {"en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"}) {
    for (const std::string& panel : ringfall::cash_rewards::PreviewPanelNames()) {
      Open(lang, panel);
      const bool wideScript = std::string(lang) == "zh" || std::string(lang) == "ja";
      for (const auto& shape : shapes) {
        engine::Device::SetScreenSize(shape.width, shape.height);
        Frames(1);
        const engine::UiSnapshot snap = engine::InspectUi();
        readable += static_cast<int>(engine::ReadableTexts(snap).size());
        engine::LayoutCheck check;
        check.wideScript = wideScript;
        // The withdrawal form's typed sample: a Chinese player's name.
        check.allowWide = [](const engine::UiWidgetInfo& w) { return w.path.find("nameInput") != std::string::npos; };
        for (const std::string& problem : engine::FindLayoutProblems(snap, check)) {
          ADD_FAILURE() << panel << " " << lang << " " << shape.width << "x" << shape.height << ": " << problem;
        }
      }
    }
  }
  EXPECT_GT(readable, 9 * 10 * 5);
}

}  // namespace
}  // namespace rptest
