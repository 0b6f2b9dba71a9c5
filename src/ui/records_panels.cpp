/*
 * Builds the records and privacy panels of the settings page and fills the records list. Both
 * panels come from the same frame, Panel, with a scroll list placed in its card, and each box is
 * stored on the UI object so that it can be reached later. The records list is built empty;
 * RefreshRecords finds it again by child path, clears it and writes the rows from the current
 * profile, so it must run whenever fresh figures are wanted. The privacy text is set once, at
 * build time.
 */
#include "ui/records_panels.h"

#include <string>

#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/hell_stage_rules.h"
#include "ui/menu_controller.h"
#include "ui/widget_kit.h"

namespace ui {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace ui::kit;
namespace c = ui::kit::colors;

// The positions follow from the size: for 920 by 1500 the title is 680 wide and ends at x 340,
// just where the 100 wide close button, centred at 390, begins. Both buttons call the same UI
// member, looked up on the live instance at each click, so a missing UI is harmless.
GameObject* Panel(const char* name, GameObject* canvas, Vector2 size, const std::string& title,
                  void (UI::*close)()) {
  GameObject* box = Fill(name, canvas, false);
  Backdrop(box);
  GameObject* card = Picture("card", box, size, {}, "", c::kPaper)->gameObject();
  // Lets the card itself take the taps that miss its buttons, so they do not fall through to what
  // lies behind it.
  card->GetComponent<engine::Image>()->raycastTarget = true;
  Label("title", card, {size.x - 240.0f, 140.0f}, {0.0f, size.y * 0.5f - 100.0f}, title, 56, c::kInk);
  engine::Button* x = Btn("close", card, {100.0f, 100.0f}, {size.x * 0.5f - 70.0f, size.y * 0.5f - 70.0f},
                          "icon_close", "", [close] {
                            if (UI* u = UI::Instance()) (u->*close)();
                          });
  x->GetComponent<engine::Image>()->color = c::kInk;
  x->backKey = true;
  engine::Button* ok = Btn("ok", card, {400.0f, 120.0f}, {0.0f, -size.y * 0.5f + 100.0f}, "button_green", Tr("OK"),
                           [close] {
                             if (UI* u = UI::Instance()) (u->*close)();
                           });
  ok->confirmKey = true;
  return box;
}

// One row of the records list: what, and the figure on the right.
void Row(GameObject* list, const std::string& what, const std::string& figure) {
  GameObject* row = Picture("row", list, {800.0f, 96.0f}, {}, "", {0.92f, 0.94f, 1.0f, 1.0f})->gameObject();
  Label("what", row, {520.0f, 80.0f}, {-120.0f, 0.0f}, what, 40, c::kInk, engine::TextAnchor::MiddleLeft);
  Label("figure", row, {220.0f, 80.0f}, {270.0f, 0.0f}, figure, 44, c::kInk, engine::TextAnchor::MiddleRight);
}

}  // namespace

void BuildRecordsPanel(UI& ui, GameObject* canvas) {
  GameObject* box = Panel("recordsBox", canvas, {920.0f, 1500.0f}, Tr("RECORDS_TITLE"), &UI::CloseRecordsBox);
  ui.recordsBox = box;
  GameObject* card = box->transform()->Find("card")->gameObject();
  ScrollList("list", card, {840.0f, 1080.0f}, {0.0f, 10.0f});
}

void RefreshRecords(UI& ui) {
  GameObject* box = ui.recordsBox.get();
  // The path must match the names given in Panel and BuildRecordsPanel; if the panel is not built
  // yet, nothing is refreshed.
  engine::Transform* t = box ? box->transform()->Find("card/list/content") : nullptr;
  if (!t) return;
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Destroy only takes effect at the end of the frame, so the old rows are hidden first and do
    // not show among the new ones.
    child->SetActive(false);
    engine::Object::Destroy(child);
  }
  GameObject* list = t->gameObject();
  // The stored level counts from 0: a currentLevel of 4 is listed as 5.
  Row(list, Tr("RECORD_LEVEL"), std::to_string(BaseProfile::currentLevel + 1));
  Row(list, Tr("RECORD_SCORE"), std::to_string(engine::PlayerPrefs::GetInt("bestScore", 0)));
  Row(list, Tr("RECORD_DEPTH"), std::to_string(BaseProfile::currentDepth));
  const int stages = HellStageCount(GameConfig::helldata());
  // Stages are numbered from 1, so the last one is equal to the count.
  for (int s = 1; s <= stages; ++s) Row(list, HellStageName(s), HellRateText(s));
  LayoutGrid(list, 1, {800.0f, 96.0f}, {0.0f, 12.0f});
}

void BuildPrivacyPanel(UI& ui, GameObject* canvas) {
  GameObject* box = Panel("privacyBox", canvas, {920.0f, 1500.0f}, Tr("PRIVACY_POLICY"), &UI::ClosePrivacyBox);
  ui.privacyBox = box;
  GameObject* card = box->transform()->Find("card")->gameObject();
  GameObject* content = ScrollList("text", card, {800.0f, 1080.0f}, {0.0f, 10.0f});
  engine::Text* text = Label("policy", content, {800.0f, 1080.0f}, {}, Tr("PRIVACY_TEXT"), 38, c::kInk,
                             engine::TextAnchor::UpperLeft);
  text->SetResizeTextForBestFit(false);
  // As tall as the text, so the list scrolls through all of it.
  const float height = std::max(1080.0f, text->preferredHeight() + 20.0f);
  // Hung from the top edge with the centre half its height below: a height of 1500 gives y -750,
  // which puts the first line at the top of the content.
  engine::RectTransform::Of(*text->gameObject())->Place({0.5f, 1.0f}, {800.0f, height}, {0.0f, -height * 0.5f});
  engine::RectTransform::Of(*content)->SetSize({800.0f, height});
}

}  // namespace ui
