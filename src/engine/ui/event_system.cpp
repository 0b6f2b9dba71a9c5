/*
 * Turns the mouse state of each frame into hover, press, drag and click calls on PointerHandler
 * components. Process compares the buttons with the one PressState behind P(); Raycast picks the
 * graphic, and FindPress and FindDrag climb from it to the component that gets the calls. Both
 * handlers are chosen when the press begins and kept until it ends, wherever the pointer goes. The
 * state carries the run id of the frame loop, so a press left from an earlier run is dropped.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/scroll_rect.h"

#include <vector>

#include "engine/frame/frame_loop.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_frame.h"

namespace engine {

float EventSystem::dragThreshold = 10.0f;

namespace {

// There is one such state, so one press at a time. The handlers are held as Ref and fetched again
// with get() in later frames, where null simply means that nobody is called.
struct PressState {
  uint64_t run = 0;
  bool pressed = false;
  bool overUi = false;
  bool eligibleForClick = false;
  bool dragging = false;
  Ref<Component> press;
  Ref<Component> drag;
  Vector2 pressPosition;
  Vector2 last;
  // What the pointer hovers over (no button held): looked up when it moves,
  // and every few frames for panels that open or close under a still pointer.
  Ref<GameObject> hover;
  // Off the screen, so the first comparison with an on-screen pointer differs and triggers a
  // lookup.
  Vector2 hoverAt{-1.0f, -1.0f};
  int hoverAge = 0;
};

PressState& P() {
  static PressState p;
  return p;
}

PointerHandler* HandlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The nearest live handler at or above `go` that `wanted` accepts.
template <class Pred>
Component* FindHandler(GameObject* go, Pred wanted) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      PointerHandler* h = HandlerOf(c.get());
      if (h && c->isActiveAndEnabled() && wanted(*h)) return c.get();
    }
    // Tested after the components, so a handler on the root canvas object itself still counts
    // while nothing above it does.
    if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
  }
  return nullptr;
}

Component* FindPress(GameObject* go) {
  return FindHandler(go, [](const PointerHandler& h) { return h.receivesPress(); });
}
Component* FindDrag(GameObject* go) {
  return FindHandler(go, [](const PointerHandler& h) { return h.wantsDrag(); });
}

float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

}  // namespace

void EventSystem::InstallInputStage() {
  Engine::SetInputHook([] {
    Input::BeginFrame();
    EventSystem::Process();
  });
}

// The handlers are not told: no OnPointerUp or OnEndDrag is sent for the press that is dropped.
void EventSystem::Reset() {
  PressState& p = P();
  p = PressState{};
  p.run = Engine::runId();
}

Graphic* EventSystem::Raycast(Vector2 screen) {
  static std::vector<Canvas*> canvases;  // main thread; reused
  Canvas::ActiveRootCanvases(canvases);
  Graphic* hit = nullptr;
  for (Canvas* canvas : canvases) {
    UiWalk::Canvas(
        *canvas,
        [&](GameObject& go, const UiNodeFrame& frame) {
          if (!frame.blocksRaycasts) return;
          if (frame.clipped && !frame.clipRect.Contains(screen)) return;
          UiMatrix inverse;
          bool inverted = false;
          for (const auto& c : go.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !g->enabled() || g->isDestroying()) continue;
            // The inverse is worked out only when an object has a candidate graphic, and then once
            // for all its graphics. A transform that cannot be inverted makes the object
            // unhittable.
            if (!inverted && !frame.toScreen.Invert(inverse)) return;
            inverted = true;
            const Vector2 local = inverse.Apply(screen);
            // Overwrites instead of returning, since the walk follows drawing order and a later
            // match lies on top.
            if (frame.rect.Contains(local) && g->HitsLocal(local, frame.rect)) hit = g;
          }
        },
        [](const UiRect&) { return -1; });
  }
  return hit;
}

bool EventSystem::IsPointerOverUi() {
  const Vector3 m = Input::mousePosition();
  return Raycast({m.x, m.y}) != nullptr;
}

bool EventSystem::pressBeganOverUi() { return P().pressed && P().overUi; }

void EventSystem::Process() {
  PressState& p = P();
  if (p.run != Engine::runId()) Reset();
  const Vector3 m = Input::mousePosition();
  const Vector2 pos{m.x, m.y};
  const bool down = Input::GetMouseButtonDown(0);
  const bool held = Input::GetMouseButton(0);
  const bool up = Input::GetMouseButtonUp(0);
  if (held || Input::touchCount() > 0) {
    p.hover.reset();  // a finger or a held button is not a hover
  } else if (!(pos == p.hoverAt) || ++p.hoverAge >= 10) {
    Graphic* over = Raycast(pos);
    p.hover = over ? over->gameObject() : nullptr;
    p.hoverAt = pos;
    p.hoverAge = 0;
  }

  if (down && !p.pressed) {
    Graphic* hit = Raycast(pos);
    GameObject* hitGo = hit ? hit->gameObject() : nullptr;
    // A press over nothing is recorded too, with overUi false and no handlers, which is how
    // pressBeganOverUi tells the two apart.
    p.pressed = true;
    p.overUi = hit != nullptr;
    p.eligibleForClick = true;
    p.dragging = false;
    p.pressPosition = pos;
    p.last = pos;
    p.press = FindPress(hitGo);
    p.drag = FindDrag(hitGo);
    const PointerEventData e{pos, pos, {}, hitGo};
    if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerDown(e);
    if (PointerHandler* d = HandlerOf(p.drag.get()); d && d->dragsAtPress()) {
      p.dragging = true;
      // Unlike a drag that starts at the threshold, this leaves the pressed handler in p.press, so
      // it gets its OnPointerUp at release.
      if (p.drag.get() != p.press.get()) p.eligibleForClick = false;
      d->OnBeginDrag(e);
    }
  } else if (p.pressed && (held || up) && !(pos == p.last)) {
    // The threshold is the straight distance from the press point, not the path travelled: from
    // (100, 100) to (106, 108) is 10 and starts a drag at the default. OnDrag follows OnBeginDrag
    // in the same frame, with a delta that covers only the latest step.
    const PointerEventData e{pos, p.pressPosition, pos - p.last, nullptr};
    PointerHandler* d = HandlerOf(p.drag.get());
    if (!p.dragging && d && Distance(pos, p.pressPosition) >= dragThreshold) {
      p.dragging = true;
      if (p.drag.get() != p.press.get()) {
        // The drag takes over: the pressed widget lets go without a click.
        if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerUp(e);
        p.press.reset();
        p.eligibleForClick = false;
      }
      d->OnBeginDrag(e);
    }
    if (p.dragging && d) d->OnDrag(e);
    p.last = pos;
  }

  // A button that is no longer held ends the press even without an up event, but then no click
  // follows.
  if (p.pressed && (up || !held)) {
    Component* pressed = p.press.get();
    Graphic* hit = Raycast(pos);
    GameObject* hitGo = hit ? hit->gameObject() : nullptr;
    const PointerEventData e{pos, p.pressPosition, pos - p.last, hitGo};
    // Null when a drag has taken over, as that handler was already released. A click needs the
    // climb from the graphic now under the pointer to reach the same component, so pressing a
    // button's label and releasing on its background still counts.
    if (PointerHandler* h = HandlerOf(pressed)) {
      h->OnPointerUp(e);
      // The handler may have been disabled by its own release.
      if (up && p.eligibleForClick && FindPress(hitGo) == pressed && pressed->isActiveAndEnabled()) {
        h->OnPointerClick(e);
      }
    }
    if (p.dragging) {
      if (PointerHandler* d = HandlerOf(p.drag.get())) d->OnEndDrag(e);
    }
    // The fresh state puts hoverAt off the screen again, so the hover is looked up anew once no
    // button or finger is down.
    const uint64_t run = p.run;
    p = PressState{};
    p.run = run;
  }
}

GameObject* EventSystem::hovered() { return P().run == Engine::runId() ? P().hover.get() : nullptr; }

bool EventSystem::Scroll(Vector2 screen, float lines) {
  Graphic* hit = Raycast(screen);
  ScrollRect* list = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
  if (!list) return false;
  constexpr float kLine = 120.0f;  // reference pixels per wheel notch
  // Two lines towards the top become an offset of -240.
  list->ScrollBy({0.0f, -lines * kLine});
  return true;
}

}  // namespace engine
