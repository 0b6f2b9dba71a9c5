/*
 * Turns queued touch and mouse events into per-frame state that the getters read. The feeding
 * calls only append to a queue; BeginFrame drops finished touches, clears last frame's flags,
 * shows the new events to the hook, then applies each event or puts it off. Everything sits in one
 * State object reached through S(), where touches and sources must stay index for index. Run
 * BeginFrame once per frame before the getters, since queued events have no effect until then.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

using Kind = InputEventKind;
using Event = InputEvent;

struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

// Mouse events share one blocking key, apart from every finger source.
constexpr int64_t kMouseKey = std::numeric_limits<int64_t>::min();

struct State {
  // queue, work and deferred trade buffers by swapping in BeginFrame, so their storage is reused
  // from frame to frame.
  std::vector<Event> queue;
  std::vector<Event> work;
  std::vector<Event> deferred;
  std::vector<int64_t> edged;    // sources that changed pressed state this frame
  std::vector<int64_t> blocked;  // sources with an event put off to the next frame
  std::vector<Touch> touches;
  std::vector<int64_t> sources;  // parallel to touches
  ButtonState mouse[Input::kMouseButtons];
  ButtonState simulated;  // button 0 as driven by the primary touch
  Vector2 mousePosition;
  bool simulate = true;
  bool hasPrimary = false;
  int64_t primary = 0;
  size_t carried = 0;  // events at the queue's front put off from the last frame
  Input::FrameEventsHook hook;
  std::vector<Event> fresh;
};

State& S() {
  static State s;
  return s;
}

bool Contains(const std::vector<int64_t>& list, int64_t key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

int IndexOf(int64_t source) {
  const auto& sources = S().sources;
  for (size_t i = 0; i < sources.size(); ++i) {
    if (sources[i] == source) return static_cast<int>(i);
  }
  return -1;
}

// Gives the lowest id not in the list. A touch that ended this frame is still listed and keeps its
// id until the next BeginFrame: with fingers 0 and 1 down, lifting 0 frees id 0 for a press one
// frame later.
int FreeFingerId() {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Touch& t : S().touches) used = used || t.fingerId == id;
    if (!used) return id;
  }
}

bool IsEdge(Kind k) {
  return k == Kind::TouchDown || k == Kind::TouchUp || k == Kind::TouchCancel || k == Kind::MouseDown ||
         k == Kind::MouseUp;
}

// Different buttons share the key, so left and right pressed in one frame show up in two
// successive frames. CancelAll does not get here, because BeginFrame expands it first.
int64_t KeyOf(const Event& e) {
  switch (e.kind) {
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
      return kMouseKey;
    default:
      return e.source;
  }
}

bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

void MoveTouch(int index, Vector2 position) {
  Touch& t = S().touches[static_cast<size_t>(index)];
  // Deltas add up over a frame: moves from x 10 to 13 and then 15 leave a delta of 5.
  t.deltaPosition = t.deltaPosition + (position - t.position);
  t.position = position;
  // A touch that began this frame stays Began even when it moves, so the game does not miss the
  // press.
  if (t.phase == TouchPhase::Stationary && !(t.deltaPosition == Vector2::zero())) t.phase = TouchPhase::Moved;
  if (S().hasPrimary && S().primary == S().sources[static_cast<size_t>(index)] && S().simulate) {
    S().mousePosition = position;
  }
}

void EndTouch(int index, Vector2 position, TouchPhase phase) {
  State& s = S();
  // A cancel carries no real position, so the touch stays where it was; a lift first moves to its
  // final point, which also updates the simulated mouse.
  if (phase == TouchPhase::Ended) MoveTouch(index, position);
  s.touches[static_cast<size_t>(index)].phase = phase;
  if (s.hasPrimary && s.primary == s.sources[static_cast<size_t>(index)]) {
    s.simulated.held = false;
    s.simulated.up = true;
  }
}

// Applies one event that may take effect this frame.
void Apply(const Event& e) {
  State& s = S();
  switch (e.kind) {
    case Kind::TouchDown: {
      const int index = IndexOf(e.source);
      if (index >= 0) {
        MoveTouch(index, e.position);
        return;
      }
      Touch t;
      t.fingerId = FreeFingerId();
      t.position = e.position;
      t.phase = TouchPhase::Began;
      s.touches.push_back(t);
      s.sources.push_back(e.source);
      // A finger already on screen does not take over when the primary lifts; the role waits for a
      // new press after it is freed. The simulated flags are set even with simulation off, because
      // the getters test simulate when they read.
      if (!s.hasPrimary) {
        s.hasPrimary = true;
        s.primary = e.source;
        s.simulated.held = true;
        s.simulated.down = true;
        if (s.simulate) s.mousePosition = e.position;
      }
      return;
    }
    case Kind::TouchMove: {
      const int index = IndexOf(e.source);
      if (index >= 0) MoveTouch(index, e.position);
      return;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      const int index = IndexOf(e.source);
      if (index < 0) return;
      const TouchPhase current = s.touches[static_cast<size_t>(index)].phase;
      if (current == TouchPhase::Ended || current == TouchPhase::Canceled) return;
      EndTouch(index, e.position, e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled);
      return;
    }
    case Kind::MouseDown: {
      ButtonState& b = s.mouse[e.button];
      s.mousePosition = e.position;
      if (b.held) return;
      b.held = true;
      b.down = true;
      return;
    }
    case Kind::MouseUp: {
      ButtonState& b = s.mouse[e.button];
      s.mousePosition = e.position;
      if (!b.held) return;
      b.held = false;
      b.up = true;
      return;
    }
    case Kind::MouseMove:
      s.mousePosition = e.position;
      return;
    case Kind::CancelAll:
      return;  // expanded by BeginFrame
  }
}

void Push(Event e) { S().queue.push_back(e); }

}  // namespace

void Input::TouchDown(int64_t fingerSource, Vector2 position) { Push({Kind::TouchDown, fingerSource, 0, position}); }
void Input::TouchMove(int64_t fingerSource, Vector2 position) { Push({Kind::TouchMove, fingerSource, 0, position}); }
void Input::TouchUp(int64_t fingerSource, Vector2 position) { Push({Kind::TouchUp, fingerSource, 0, position}); }
void Input::TouchCancel(int64_t fingerSource) { Push({Kind::TouchCancel, fingerSource, 0, {}}); }

void Input::MouseDown(int button, Vector2 position) {
  RF_FAIL_COND_V_MSG(!ValidButton(button), , "Input::MouseDown: unknown mouse button ignored");
  Push({Kind::MouseDown, 0, button, position});
}
void Input::MouseUp(int button, Vector2 position) {
  RF_FAIL_COND_V_MSG(!ValidButton(button), , "Input::MouseUp: unknown mouse button ignored");
  Push({Kind::MouseUp, 0, button, position});
}
void Input::MouseMove(Vector2 position) { Push({Kind::MouseMove, 0, 0, position}); }
void Input::CancelAll() { Push({Kind::CancelAll, 0, 0, {}}); }

void Input::BeginFrame() {
  State& s = S();
  // Age last frame's state.
  for (size_t i = s.touches.size(); i-- > 0;) {
    const TouchPhase p = s.touches[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      // The primary is given up here and not in EndTouch, so no other finger can claim button 0 in
      // the frame that reports its release.
      if (s.hasPrimary && s.primary == s.sources[i]) s.hasPrimary = false;
      s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
      s.sources.erase(s.sources.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }
  for (ButtonState& b : s.mouse) b.down = b.up = false;
  s.simulated.down = s.simulated.up = false;

  if (s.hook) {
    // The put-off events stay at the front, hidden from the hook, since they were fresh in an
    // earlier frame. With 2 carried and 3 new events it gets 3, and whatever it leaves in the list
    // goes behind the 2.
    const size_t carried = std::min(s.carried, s.queue.size());
    s.fresh.assign(s.queue.begin() + static_cast<std::ptrdiff_t>(carried), s.queue.end());
    s.queue.resize(carried);
    s.hook(s.fresh);
    s.queue.insert(s.queue.end(), s.fresh.begin(), s.fresh.end());
    s.fresh.clear();
  }
  s.work.swap(s.queue);
  s.queue.clear();
  s.deferred.clear();
  s.edged.clear();
  s.blocked.clear();
  for (const Event& e : s.work) {
    if (e.kind == Kind::CancelAll) {
      // Ends what may end this frame; a source that already changed this frame
      // gets its cancel next frame.
      for (size_t i = 0; i < s.sources.size(); ++i) {
        const int64_t src = s.sources[i];
        if (Contains(s.edged, src) || Contains(s.blocked, src)) {
          s.deferred.push_back({Kind::TouchCancel, src, 0, {}});
          if (!Contains(s.blocked, src)) s.blocked.push_back(src);
        } else {
          Apply({Kind::TouchCancel, src, 0, {}});
          s.edged.push_back(src);
        }
      }
      for (int b = 0; b < kMouseButtons; ++b) {
        if (!s.mouse[b].held && !s.mouse[b].down) continue;
        // Buttons come up at the last known mouse position, because CancelAll brings none.
        const Event up{Kind::MouseUp, 0, b, s.mousePosition};
        if (Contains(s.edged, kMouseKey) || Contains(s.blocked, kMouseKey)) {
          s.deferred.push_back(up);
          if (!Contains(s.blocked, kMouseKey)) s.blocked.push_back(kMouseKey);
        } else {
          Apply(up);
        }
      }
      continue;
    }
    const int64_t key = KeyOf(e);
    const bool edge = IsEdge(e.kind);
    // Once one event of a source waits, its later ones wait too, moves included, or they would
    // overtake it. For down, move, up, move queued together, the first two apply now and the last
    // two next frame.
    if (Contains(s.blocked, key) || (edge && Contains(s.edged, key))) {
      s.deferred.push_back(e);
      if (!Contains(s.blocked, key)) s.blocked.push_back(key);
      continue;
    }
    Apply(e);
    // Recorded even if Apply changed nothing, so a repeated press also uses up the source's one
    // edge for this frame.
    if (edge) s.edged.push_back(key);
  }
  s.work.clear();
  // The put-off events become the front of the next queue, and carried remembers how many there
  // are so that the hook split above can find them.
  s.queue.swap(s.deferred);
  s.carried = s.queue.size();
}

void Input::Reset() {
  State& s = S();
  s.queue.clear();
  s.work.clear();
  s.deferred.clear();
  s.edged.clear();
  s.blocked.clear();
  s.touches.clear();
  s.sources.clear();
  for (ButtonState& b : s.mouse) b = {};
  s.simulated = {};
  s.mousePosition = {};
  s.simulate = true;
  s.hasPrimary = false;
  s.carried = 0;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  RF_FAIL_COND_V_MSG(index < 0 || index >= touchCount(), Touch{}, "Input::GetTouch: index out of range");
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButton(int button) {
  if (!ValidButton(button)) return false;
  // The simulated button is combined at read time, so switching simulation changes the answer at
  // once, even with a finger already down.
  const bool sim = button == 0 && S().simulate && S().simulated.held;
  return S().mouse[button].held || S().mouse[button].down || sim;
}

bool Input::GetMouseButtonDown(int button) {
  if (!ValidButton(button)) return false;
  const bool sim = button == 0 && S().simulate && S().simulated.down;
  return S().mouse[button].down || sim;
}

bool Input::GetMouseButtonUp(int button) {
  if (!ValidButton(button)) return false;
  const bool sim = button == 0 && S().simulate && S().simulated.up;
  return S().mouse[button].up || sim;
}

Vector3 Input::mousePosition() {
  const Vector2 p = S().mousePosition;
  return {p.x, p.y, 0.0f};
}

void Input::SetSimulateMouseWithTouches(bool on) { S().simulate = on; }
// Right after BeginFrame this counts the put-off events alone; feeding calls then add to it.
int Input::pendingEventCount() { return static_cast<int>(S().queue.size()); }
void Input::SetFrameEventsHook(FrameEventsHook hook) { S().hook = std::move(hook); }

}  // namespace engine
