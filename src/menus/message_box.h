#pragma once
// The message box: a piece of information with OK, or a question with Yes
// and No (and an icon). One box at a time: a second one while it is up is
// dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"

namespace ringfall::menus {

class MessageBoxPanel : public MenuPanel {
 public:
  using Action = std::function<void()>;

  // Information with OK; `onClosed` runs once when it closes.
  void Inform(const std::string& text, const std::string& title, Action onClosed);
  // A question: `yes` / `no` run on their buttons (closing the box is their
  // job); the picture is icons[iconId] (icon 0 when out of range, none when
  // negative).
  void Ask(const std::string& text, const std::string& title, Action yes, Action no, int iconId);
  // `fromBackdrop`: a tap beside the box, which closes information, never a
  // question.
  void Close(bool fromBackdrop = false);

  engine::Ref<engine::GameObject> text, title, yes, no, ok, background, icon;
  // 0: the default icon; skin id + 1: the skins' icons.
  std::vector<std::string> icons;

 private:
  bool asking_ = false;
  Action onClosed_;
};

MessageBoxPanel* BuildMessageBox(engine::GameObject* canvas);

}  // namespace ringfall::menus
