/*
 * Fills and shows one shared box in two modes, and builds its widgets. Inform sets it up with the
 * OK button, Ask with Yes and No, and asking_ remembers which mode is up so that Close can refuse
 * a backdrop tap on a question. Both return at once while the box is shown, so the message and
 * callbacks of the second caller are discarded, not queued. The Yes and No handlers must call
 * Close themselves, while OK and the backdrop are wired to it here.
 */
#include "menus/message_box.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {
namespace {

using engine::GameObject;
using engine::Ref;

void Text(const Ref<GameObject>& go, const std::string& text) { SetLabel(go.get(), text); }

}  // namespace

void MessageBoxPanel::Inform(const std::string& message, const std::string& heading, Action onClosed) {
  if (shown()) return;
  asking_ = false;
  Show(icon, false);
  Show(background, true);
  Show(yes, false);
  Show(no, false);
  Show(ok, true);
  Text(text, message);
  // Close hides the title, so an empty heading leaves the box without one instead of with the
  // previous text.
  if (!heading.empty()) {
    Text(title, heading);
    Show(title, true);
  }
  SetShown(true);
  if (onClosed) onClosed_ = std::move(onClosed);
}

void MessageBoxPanel::Ask(const std::string& message, const std::string& heading, Action onYes, Action onNo,
                          int iconId) {
  if (shown()) return;
  asking_ = true;
  Show(background, false);
  Show(ok, false);
  Text(text, message);
  Show(icon, iconId >= 0);
  if (iconId >= 0 && !icons.empty()) {
    // An id past the end falls back to the first icon: with 3 icons, id 5 is above 2 and becomes
    // 0.
    if (iconId > static_cast<int>(icons.size()) - 1) iconId = 0;
    if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr) {
      image->sprite = icons[static_cast<size_t>(iconId)];
    }
  }
  auto wire = [](const Ref<GameObject>& go, Action action, const std::string& caption) {
    if (!go) return;
    if (auto* button = go->GetComponent<engine::Button>()) {
      // The buttons are reused from one question to the next; without this, an earlier question's
      // action would run along with the new one.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([action] {
        if (action) action();
      });
    }
    go->SetActive(true);
    SetLabel(go.get(), caption);
  };
  wire(yes, std::move(onYes), Tr("Yes"));
  wire(no, std::move(onNo), Tr("No"));
  if (!heading.empty()) {
    Text(title, heading);
    Show(title, true);
  }
  SetShown(true);
}

void MessageBoxPanel::Close(bool fromBackdrop) {
  if (fromBackdrop && asking_ && shown()) return;
  Show(title, false);
  SetShown(false);
  if (onClosed_) {
    // The callback is moved out and the field emptied before the call, and the box is already
    // hidden. The callback can therefore open the next box with Inform, and that box's own
    // onClosed is kept rather than wiped on return.
    Action closed = std::move(onClosed_);
    onClosed_ = nullptr;
    closed();
  }
}

MessageBoxPanel* BuildMessageBox(GameObject* canvas) {
  GameObject* box = Fill("messagebox", canvas, false);
  auto* panel = box->AddComponent<MessageBoxPanel>();
  const Ref<MessageBoxPanel> self(panel);
  engine::Image* dim = Backdrop(box);
  dim->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (MessageBoxPanel* p = self.get()) p->Close(true);
  });
  GameObject* card = Picture("card", box, {860.0f, 700.0f}, {}, "", kPaper)->gameObject();
  // The card must take taps itself, since one that reached the backdrop's button behind it would
  // close an information box.
  card->GetComponent<engine::Image>()->raycastTarget = true;
  panel->background =
      Picture("messageBG", card, {800.0f, 260.0f}, {0.0f, 20.0f}, "", {0.92f, 0.94f, 1.0f, 1.0f})->gameObject();
  panel->icon = Picture("messageICON", card, {170.0f, 170.0f}, {0.0f, 350.0f}, "icon_gift")->gameObject();
  panel->title = Label("messageTitle", card, {760.0f, 90.0f}, {0.0f, 215.0f}, "", 56, kInk)->gameObject();
  panel->title->SetActive(false);
  panel->text = Label("messageText", card, {760.0f, 220.0f}, {0.0f, 10.0f}, "", 46, kInk)->gameObject();
  engine::Button* yes = Btn("messageYes", card, {340.0f, 130.0f}, {-190.0f, -230.0f}, "button_green", Tr("Yes"),
                            nullptr);
  yes->confirmKey = true;
  panel->yes = yes->gameObject();
  engine::Button* no = Btn("messageNo", card, {340.0f, 130.0f}, {190.0f, -230.0f}, "button_grey", Tr("No"), nullptr);
  no->backKey = true;
  panel->no = no->gameObject();
  engine::Button* ok = Btn("messageClose", card, {400.0f, 130.0f}, {0.0f, -230.0f}, "button_green", Tr("OK"), [self] {
    if (MessageBoxPanel* p = self.get()) p->Close();
  });
  // No holds the back key and Yes the confirm key as well. They do not compete with OK, because
  // Inform and Ask each hide the other mode's buttons.
  ok->backKey = ok->confirmKey = true;
  panel->ok = ok->gameObject();
  return panel;
}

}  // namespace ringfall::menus
