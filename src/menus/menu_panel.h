#pragma once
// A panel of the menu: a component on the panel's root object that keeps
// handles to its own widgets and answers its own buttons. The menu router
// opens and closes panels; a panel shown or hidden is its root object made
// active or inactive (its PanelMotion plays the arrival and the exit).

#include <functional>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::menus {

class MenuPanel : public engine::Component {
 public:
  bool shown() const { return gameObject()->activeSelf(); }
  void SetShown(bool shown) { gameObject()->SetActive(shown); }
  // Shows or hides the panel with the menu's click.
  void OpenWithClick();
  void CloseWithClick();
};

// Shows or hides `go` when there is one.
void Show(const engine::Ref<engine::GameObject>& go, bool shown);
// The menu's click sound, when a menu is up.
void PlayMenuClick();

// Shows or hides the panel behind `panel`, when there is one.
template <class P>
void ShowPanel(const engine::Ref<P>& panel, bool shown) {
  if (P* p = panel.get()) p->SetShown(shown);
}

template <class P>
bool PanelShown(const engine::Ref<P>& panel) {
  const P* p = panel.get();
  return p && p->shown();
}

// The object behind `ref` while it is active in the scene and not being torn
// down (what a lookup by its name would find), else nullptr.
template <class T>
T* OnStage(const engine::Ref<T>& ref) {
  T* p = ref.get();
  if (!p) return nullptr;
  const engine::GameObject* go;
  if constexpr (std::is_base_of_v<engine::GameObject, T>) {
    go = p;
  } else {
    go = p->gameObject();
  }
  return go->activeInHierarchy() && !go->isDestroying() ? p : nullptr;
}

// A button action: `method` of `panel`, while the panel lives.
template <class P>
std::function<void()> Calls(P* panel, void (P::*method)()) {
  return [self = engine::Ref<P>(panel), method] {
    if (P* p = self.get()) (p->*method)();
  };
}

}  // namespace ringfall::menus
