#pragma once
// A small panel with one message and OK: the skin trial's notice, the
// swipe explanation, and the wait while an ad loads (no button).

#include <string>

#include "menus/menu_panel.h"

namespace ringfall::menus {

class NoticePanel : public MenuPanel {
 public:
  void Close() { SetShown(false); }
};

// A notice card with `textKey` and OK.
NoticePanel* BuildNotice(engine::GameObject* canvas, const std::string& name, const std::string& textKey);
// The full-screen wait while an ad loads.
NoticePanel* BuildAdWait(engine::GameObject* canvas);

}  // namespace ringfall::menus
