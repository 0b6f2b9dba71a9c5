/*
 * Builds and fills two scrolling panels that share one frame. The records are read anew from the
 * profile and the hell stage table on each Open, which destroys the old rows, adds new ones and
 * then lays them out. The privacy text is set once when its panel is built, and the scroll content
 * is sized to fit it. Both panel types supply the Close that the frame's two buttons call.
 */
#include "menus/records_panels.h"

#include <algorithm>
#include <string>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/hell_stage_rules.h"
#include "menus/menu_router.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {
namespace {

using engine::GameObject;
using engine::Vector2;

// The panel `P` on a new inactive box, and its card with a title, a close
// button and OK.
template <class P>
std::pair<P*, GameObject*> Panel(const char* name, GameObject* canvas, Vector2 size, const std::string& title) {
  GameObject* box = Fill(name, canvas, false);
  auto* panel = box->AddComponent<P>();
  Backdrop(box);
  GameObject* card = Picture("card", box, size, {}, "", kPaper)->gameObject();
  card->GetComponent<engine::Image>()->raycastTarget = true;
  // The title gives up 240 of the width to clear the close button: on a 920 wide card it ends at
  // 340 from the centre, just where the button's left edge begins.
  Label("title", card, {size.x - 240.0f, 140.0f}, {0.0f, size.y * 0.5f - 100.0f}, title, 56, kInk);
  engine::Button* x = Btn("close", card, {100.0f, 100.0f}, {size.x * 0.5f - 70.0f, size.y * 0.5f - 70.0f}, "icon_close",
                          "", Calls(panel, &P::Close));
  x->GetComponent<engine::Image>()->color = kInk;
  // Back goes to the cross and confirm to OK, so the two keys press different buttons that both
  // close the panel.
  x->backKey = true;
  engine::Button* ok = Btn("ok", card, {400.0f, 120.0f}, {0.0f, -size.y * 0.5f + 100.0f}, "button_green", Tr("OK"),
                           Calls(panel, &P::Close));
  ok->confirmKey = true;
  return {panel, card};
}

// One row of the records list: what, and the figure on the right.
void Row(GameObject* list, const std::string& what, const std::string& figure) {
  GameObject* row = Picture("row", list, {800.0f, 96.0f}, {}, "", {0.92f, 0.94f, 1.0f, 1.0f})->gameObject();
  Label("what", row, {520.0f, 80.0f}, {-120.0f, 0.0f}, what, 40, kInk, engine::TextAnchor::MiddleLeft);
  Label("figure", row, {220.0f, 80.0f}, {270.0f, 0.0f}, figure, 44, kInk, engine::TextAnchor::MiddleRight);
}

}  // namespace

void RecordsPanel::Open() {
  // No platform leaderboard on the desktop: the player's own records instead.
  Refresh();
  OpenWithClick();
}

void RecordsPanel::Close() { CloseWithClick(); }

void RecordsPanel::Refresh() {
  engine::Transform* t = list ? list->transform() : nullptr;
  if (!t) return;
  // Counts down so that the remaining indexes stay valid even if a child leaves the parent as soon
  // as it is destroyed.
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Switched off first, so an old row cannot show beside the new ones should it outlive this
    // call.
    child->SetActive(false);
    engine::Object::Destroy(child);
  }
  GameObject* rows = t->gameObject();
  // The stored level counts from 0 and the player's from 1: a stored 6 is shown as 7.
  Row(rows, Tr("RECORD_LEVEL"), std::to_string(ringfall::profile::Current().level + 1));
  Row(rows, Tr("RECORD_SCORE"), std::to_string(ringfall::profile::kBestScore.Get()));
  Row(rows, Tr("RECORD_DEPTH"), std::to_string(ringfall::profile::Current().depth));
  const int stages = HellStageCount(GameConfig::helldata());
  // Stage numbers start at 1 and include the last one; a table with no stages adds no rows.
  for (int s = 1; s <= stages; ++s) Row(rows, HellStageName(s), HellRateText(s));
  // Must follow the last Row call, since the rows are created without positions of their own. One
  // column of 96 high rows with gaps of 12 puts them 108 apart.
  LayoutGrid(rows, 1, {800.0f, 96.0f}, {0.0f, 12.0f});
}

void PrivacyPanel::Open() {
  engine::Log::Info("[UI] privacy policy shown (online at " + policyUrl + ")");
  OpenWithClick();
}

void PrivacyPanel::Close() { CloseWithClick(); }

RecordsPanel* BuildRecordsPanel(GameObject* canvas) {
  auto [panel, card] = Panel<RecordsPanel>("recordsBox", canvas, {920.0f, 1500.0f}, Tr("RECORDS_TITLE"));
  panel->list = ScrollList("list", card, {840.0f, 1080.0f}, {0.0f, 10.0f});
  return panel;
}

PrivacyPanel* BuildPrivacyPanel(GameObject* canvas) {
  auto [panel, card] = Panel<PrivacyPanel>("privacyBox", canvas, {920.0f, 1500.0f}, Tr("PRIVACY_POLICY"));
  GameObject* content = ScrollList("text", card, {800.0f, 1080.0f}, {0.0f, 10.0f});
  engine::Text* text = Label("policy", content, {800.0f, 1080.0f}, {}, Tr("PRIVACY_TEXT"), 38, kInk,
                             engine::TextAnchor::UpperLeft);
  // Best fit would shrink the letters to the box; it is off before the height is measured, so the
  // text keeps its size and the box grows instead.
  text->SetResizeTextForBestFit(false);
  // As tall as the text, so the list scrolls through all of it.
  const float height = std::max(1080.0f, text->preferredHeight() + 20.0f);
  // Anchored to the top of the content, the text is moved down by half its height so that its
  // upper edge meets the top: at a height of 2020 the offset is -1010.
  engine::RectTransform::Of(*text->gameObject())->Place({0.5f, 1.0f}, {800.0f, height}, {0.0f, -height * 0.5f});
  engine::RectTransform::Of(*content)->SetSize({800.0f, height});
  return panel;
}

}  // namespace ringfall::menus
