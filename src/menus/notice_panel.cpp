/*
 * Builds two kinds of hidden full-screen box around the same panel type: a card whose OK button
 * calls Close, and a bare backdrop with a loading text.
 */
#include "menus/notice_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/panel_card.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {

using engine::GameObject;

NoticePanel* BuildNotice(GameObject* canvas, const std::string& name, const std::string& textKey) {
  GameObject* box = Fill(name, canvas, false);
  auto* panel = box->AddComponent<NoticePanel>();
  GameObject* card = Card(box, {800.0f, 600.0f});
  Label("text", card, {700.0f, 240.0f}, {0.0f, 100.0f}, Tr(textKey), 52, kInk);
  Btn("ok", card, {400.0f, 120.0f}, {0.0f, -160.0f}, "button_green", Tr("OK"), Calls(panel, &NoticePanel::Close));
  return panel;
}

NoticePanel* BuildAdWait(GameObject* canvas) {
  GameObject* box = Fill("ADBox", canvas, false);
  auto* panel = box->AddComponent<NoticePanel>();
  // Nothing in this box is wired to Close, so the code that shows it must also close it when the
  // wait ends.
  Backdrop(box);
  Label("text", box, {800.0f, 120.0f}, {}, Tr("LOADING"), 64, kWhite);
  return panel;
}

}  // namespace ringfall::menus
