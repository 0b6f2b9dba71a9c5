/*
 * Finds which on-screen button a key press should click and clicks it. Both entry points go
 * through Topmost, which walks the active root canvases and their nodes, filters by role, state
 * and visibility, and then raycasts at the button's middle to learn whether it is covered.
 */
#include "menus/key_actions.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_frame.h"

namespace ringfall::menus {
namespace {

bool Under(const engine::GameObject* go, const engine::GameObject* ancestor) {
  for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    // The walk starts at the object itself, so it counts as under itself; a null go gives false.
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

// The topmost button of `role` a tap at its middle would reach (the last drawn wins).
engine::Button* Topmost(bool back) {
  std::vector<engine::Canvas*> canvases;
  engine::Canvas::ActiveRootCanvases(canvases);
  engine::Button* found = nullptr;
  for (engine::Canvas* canvas : canvases) {
    engine::UiWalk::Canvas(
        *canvas,
        [&](engine::GameObject& go, const engine::UiNodeFrame& frame) {
          auto* button = go.GetComponent<engine::Button>();
          if (!button || !(back ? button->backKey : button->confirmKey) || !button->IsActive() ||
              !button->IsInteractable())
            return;
          if (!frame.interactable || !frame.blocksRaycasts || frame.alpha <= 0.0f) return;
          // The hit may be the button's icon or caption rather than its own graphic, so Under
          // accepts a hit anywhere below the button.
          const engine::Graphic* hit = engine::EventSystem::Raycast(frame.toScreen.Apply(frame.rect.center()));
          if (hit && Under(hit->gameObject(), &go)) found = button;
        },
        [](const engine::UiRect&) { return 0; });
  }
  return found;
}

}  // namespace

bool PressBackKey() {
  engine::Button* button = Topmost(true);
  return button && button->Click();
}

bool PressConfirmKey() {
  engine::Button* button = Topmost(false);
  return button && button->Click();
}

}  // namespace ringfall::menus
