/*
 * Runs tweens and sequences: a handle is a slot number and a generation, and the state sits in
 * TweenCore objects owned by one static registry. Once a frame Tweens::Update adds the elapsed
 * time to the playing top-level tweens, and GotoCore puts them at the new position, working out
 * loop and progress, applying the value and calling callbacks. A sequence moves its children
 * through MoveSequence, which calls GotoCore on them in turn. Killing merely marks a core; Cleanup
 * frees marked slots outside an update pass, so the pass can keep its references and indices.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_core.h"

namespace engine {

using tween_detail::Child;
using tween_detail::TweenCore;

namespace {

// Step callbacks per advance are capped: a tiny loop over a long frame would
// otherwise call back without end.
constexpr int kMaxStepCallbacks = 1000;

// Cores are held by pointer, so a TweenCore& stays valid when a callback makes a new tween and
// slots grows. While updating is above zero Cleanup does nothing.
struct Registry {
  std::vector<std::unique_ptr<TweenCore>> slots;  // index 0 unused: a zero handle names nothing
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> order;  // top-level tweens in creation order
  uint64_t run = 0;
  int stage = 0;
  int updating = 0;
  bool dirty = false;  // killed tweens wait to be freed
};

Registry& R();

void Cleanup();

// Tweens belong to an engine run; a reset drops them (no callbacks).
void EnsureRun() {
  Registry& r = R();
  if (r.run == Engine::runId()) return;
  r.slots.clear();
  r.slots.emplace_back();
  r.freeSlots.clear();
  r.order.clear();
  r.run = Engine::runId();
  r.stage = Engine::AddDispatcherStage([] { Tweens::Update(); });
  r.dirty = false;
}

Registry& R() {
  static Registry r;
  return r;
}

// Turns a handle into its core, or nullptr when the slot has been freed or reused since: Cleanup
// raises the generation, so an old handle no longer matches.
TweenCore* Lookup(uint32_t slot, uint32_t generation) {
  if (generation == 0) return nullptr;
  EnsureRun();
  Registry& r = R();
  if (slot == 0 || slot >= r.slots.size() || !r.slots[slot]) return nullptr;
  TweenCore* c = r.slots[slot].get();
  return c->used && c->generation == generation ? c : nullptr;
}

TweenCore* LiveCore(uint32_t slot, uint32_t generation) {
  TweenCore* c = Lookup(slot, generation);
  return c && c->alive ? c : nullptr;
}

// An exception in game code is logged and swallowed, so one failing callback cannot break off the
// update pass for the other tweens.
void Call(const std::function<void()>& f) {
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "in a tween callback");
  } catch (...) {
    Log::Exception("unknown exception", "in a tween callback");
  }
}

// Hands out a freed slot before growing the list. The core is reset but keeps its generation,
// which Cleanup has already raised for the new user.
uint32_t NewSlot(bool sequence) {
  EnsureRun();
  Registry& r = R();
  uint32_t slot;
  if (!r.freeSlots.empty()) {
    slot = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(std::make_unique<TweenCore>());
  }
  TweenCore& c = *r.slots[slot];
  const uint32_t generation = c.generation;
  c = TweenCore{};
  c.generation = generation;
  c.used = true;
  c.alive = true;
  c.isSequence = sequence;
  if (sequence) c.ease = Ease::Linear;
  c.createdFrame = Time::frameCount;
  r.order.push_back(slot);
  return slot;
}

void KillCore(TweenCore& c, bool callbacks);

void KillChildren(TweenCore& c, bool callbacks) {
  for (const Child& ch : c.children) {
    if (ch.callback) continue;
    if (TweenCore* k = LiveCore(ch.slot, ch.generation)) KillCore(*k, callbacks);
  }
}

// alive drops before the callbacks, so a Kill from inside onKill finds nothing left to do instead
// of recursing. Children are killed before the parent's own onKill is called.
void KillCore(TweenCore& c, bool callbacks) {
  if (!c.alive) return;
  c.alive = false;
  c.playing = false;
  R().dirty = true;
  KillChildren(c, callbacks);
  if (callbacks) Call(c.onKill);
}

// A custom curve wins over the named ease. If it throws or returns NaN or infinity, the linear
// progress t is used.
float EaseOf(const TweenCore& c, float t) {
  if (c.curve) {
    try {
      const float v = c.curve(t);
      return std::isfinite(v) ? v : t;
    } catch (...) {
      return t;
    }
  }
  return EaseValue(c.ease, t, c.overshoot);
}

void GotoCore(TweenCore& c, float p);

// Moves a sequence's children from its last applied time to `s`.
void MoveSequence(TweenCore& c, float s) {
  // Children are sorted by start time, so the first one beyond s ends the walk. A child tween gets
  // the time since its own start, and GotoCore clamps it to the child's length. `fired` keeps a
  // callback from running again on the next move, and c.alive is tested each round because a
  // callback may kill the sequence.
  if (s >= c.seqTime) {
    for (size_t i = 0; i < c.children.size() && c.alive; ++i) {
      Child& ch = c.children[i];
      if (s < ch.at) break;
      if (ch.callback) {
        if (!ch.fired) {
          ch.fired = true;
          Call(ch.callback);
        }
      } else if (TweenCore* k = LiveCore(ch.slot, ch.generation)) {
        GotoCore(*k, s - ch.at);
      }
    }
  } else {
    // Backwards, callbacks are re-armed rather than called. Going from 3 to 1, a child at 2 with
    // position 1 gets the local time -1, which is below its position, so it is put back to 0.
    for (size_t i = c.children.size(); i-- > 0 && c.alive;) {
      Child& ch = c.children[i];
      if (ch.callback) {
        if (ch.fired && s < ch.at) ch.fired = false;
      } else if (TweenCore* k = LiveCore(ch.slot, ch.generation); k && k->started && s - ch.at < k->position) {
        GotoCore(*k, std::max(0.0f, s - ch.at));
      }
    }
  }
  c.seqTime = s;
}

// Every child back to its start, last first, so the earliest start values win.
void RewindChildren(TweenCore& c) {
  // If one child moved x from 0 to 1 and the next from 1 to 2, undoing the second gives 1 and then
  // the first gives 0; the other order would end at 1.
  for (size_t i = c.children.size(); i-- > 0 && c.alive;) {
    Child& ch = c.children[i];
    ch.fired = false;
    if (ch.callback) continue;
    if (TweenCore* k = LiveCore(ch.slot, ch.generation); k && k->started) GotoCore(*k, 0.0f);
  }
  c.seqTime = 0.0f;
}

bool Forward(const TweenCore& c, int loop) { return !(c.loopType == LoopType::Yoyo && (loop % 2) != 0); }

// Plays through loop boundaries instead of jumping over them, so children and callbacks in the
// skipped time get their turn. With duration 2, linear ease and a move from loop 0 to loop 1 at
// cycle 0.5, the children go to 2 first; then Restart rewinds them and moves to 0.5, while Yoyo
// turns back to 1.5. Past the step cap the remaining loops are skipped and the last line goes
// straight to the target.
void ApplySequence(TweenCore& c, int loop, float cycle) {
  const float d = c.duration;
  auto local = [&](int l, float t) {
    float s = Forward(c, l) ? t : d - t;
    if (d > 0.0f) s = EaseOf(c, s / d) * d;
    return s;
  };
  int prev = c.loopIndex;
  if (loop > prev) {
    for (int b = prev, n = 0; b < loop && n < kMaxStepCallbacks && c.alive; ++b, ++n) {
      MoveSequence(c, local(b, d));
      if (c.loopType != LoopType::Yoyo) RewindChildren(c);
    }
  } else if (loop < prev) {
    // Going back, a loop is left at its start and the earlier one entered at its end. Under Yoyo
    // these are the same place, so the second move is not needed.
    for (int b = prev, n = 0; b > loop && n < kMaxStepCallbacks && c.alive; --b, ++n) {
      MoveSequence(c, local(b, 0.0f));
      if (c.loopType != LoopType::Yoyo) MoveSequence(c, d);
    }
  }
  if (c.alive) MoveSequence(c, local(loop, cycle));
}

// A zero duration counts as progress 1, which also avoids dividing by zero. Progress is mirrored
// before easing, so a Yoyo loop retraces the forward curve: 0.25 into loop 1 uses the eased value
// at 0.75.
void ApplyTweener(TweenCore& c, int loop, float cycle) {
  float t = c.duration > 0.0f ? cycle / c.duration : 1.0f;
  if (!Forward(c, loop)) t = 1.0f - t;
  if (c.plugin) c.plugin->Apply(EaseOf(c, t), loop, c.loopType == LoopType::Incremental);
}

void Apply(TweenCore& c, int loop, float cycle) {
  if (c.isSequence) {
    ApplySequence(c, loop, cycle);
  } else {
    ApplyTweener(c, loop, cycle);
  }
  c.loopIndex = loop;
}

// Puts the tween at `p` on its whole timeline, with every callback due.
void GotoCore(TweenCore& c, float p) {
  if (!c.alive) return;
  const float total = c.Total();
  // Written as a negated test so that NaN also becomes 0.
  if (!(p >= 0.0f)) p = 0.0f;
  if (p > total) p = total;
  if (c.started && p == c.position) return;
  c.position = p;
  // The target is gone: the tween is dropped before the plugin reads or writes it, and no onKill
  // is called.
  if (c.plugin && !c.plugin->Alive()) {
    KillCore(c, false);
    return;
  }
  if (p < c.delay) {
    // Inside the delay: back at the start values if it ever ran.
    if (c.started) Apply(c, 0, 0.0f);
    c.completedLoops = 0;
    c.complete = false;
    return;
  }
  // The start value is captured once the delay is over, so changes made to the target during the
  // delay count, while those made in onStart come too late.
  if (!c.started) {
    c.started = true;
    if (c.plugin) c.plugin->Capture();
    Call(c.onStart);
    if (!c.alive) return;
  }
  const float local = p - c.delay;
  int loop = 0;
  float cycle = 0.0f;
  // With delay 1, duration 2 and position 4.5, local is 3.5, which is loop 1 at cycle 1.5. The
  // very end needs its own case: after three loops local is 6 and the division would give loop 3
  // at cycle 0, so the last loop is taken at its full length instead.
  const bool finished = std::isfinite(total) && p >= total;
  if (c.duration <= 0.0f) {
    loop = std::max(c.loops, 1) - 1;
    cycle = c.duration;
  } else if (finished) {
    loop = c.loops - 1;
    cycle = c.duration;
  } else {
    const float whole = std::floor(local / c.duration);
    // Capped before the cast, because converting a float beyond the range of int is undefined.
    loop = whole >= static_cast<float>(1 << 30) ? (1 << 30) : static_cast<int>(whole);
    cycle = local - static_cast<float>(loop) * c.duration;
    cycle = std::clamp(cycle, 0.0f, c.duration);
  }
  Apply(c, loop, cycle);
  if (!c.alive) return;
  const int completedNow = finished ? std::max(c.loops, 1) : loop;
  // Loops finished since the last call. A frame that crosses three boundaries calls onStepComplete
  // three times; a move backwards gives a negative number and no calls.
  const int steps = completedNow - c.completedLoops;
  c.completedLoops = completedNow;
  Call(c.onUpdate);
  for (int i = 0; i < std::min(steps, kMaxStepCallbacks) && c.alive; ++i) Call(c.onStepComplete);
  if (!c.alive) return;
  if (finished && !c.complete) {
    c.complete = true;
    Call(c.onComplete);
  } else if (!finished) {
    c.complete = false;
  }
}

// An endless tween has no finite total, so it is sent to the end of its current loop: with delay
// 1, duration 2 and loopIndex 3 that is position 9.
void CompleteCore(TweenCore& c) {
  if (!c.alive) return;
  float end = c.Total();
  if (!std::isfinite(end)) end = c.delay + c.duration * static_cast<float>(c.loopIndex + 1);
  if (!c.started) GotoCore(c, 0.0f);
  GotoCore(c, end);
  // An endless tween reaches only the end of a loop; completing it still ends it.
  if (c.alive && !c.complete) {
    c.complete = true;
    Call(c.onComplete);
  }
}

// Frees killed cores, unless an update pass is walking the order list. Resetting a core releases
// its plugin and callbacks; the raised generation invalidates old handles and skips 0 when it
// wraps, since 0 names nothing.
void Cleanup() {
  Registry& r = R();
  if (r.updating > 0 || !r.dirty) return;
  r.dirty = false;
  for (uint32_t slot = 1; slot < r.slots.size(); ++slot) {
    TweenCore& c = *r.slots[slot];
    if (!c.used || c.alive) continue;
    const uint32_t generation = c.generation + 1 == 0 ? 1 : c.generation + 1;
    c = TweenCore{};
    c.generation = generation;
    r.freeSlots.push_back(slot);
  }
  std::erase_if(r.order, [&r](uint32_t slot) { return !r.slots[slot]->used; });
}

// Refuses controls on a tween a sequence drives.
TweenCore* Controllable(uint32_t slot, uint32_t generation, const char* what) {
  TweenCore* c = LiveCore(slot, generation);
  if (c && c->nested) {
    Log::Warning(LogTag{"engine.tween.controlled_by_sequence"},
                 std::string("Tween::") + what + ": the tween is part of a sequence; control the sequence");
    return nullptr;
  }
  return c;
}

// Timing may change only before a tween has run and while it is no child.
TweenCore* Configurable(uint32_t slot, uint32_t generation, const char* what) {
  TweenCore* c = LiveCore(slot, generation);
  if (!c) return nullptr;
  // Insert reads a child's Total once to size its sequence, so a later timing change would no
  // longer fit.
  if (c->nested || c->started) {
    Log::Warning(LogTag{"engine.tween.too_late"},
                 std::string("Tween::") + what + ": too late, the tween has started or is part of a sequence");
    return nullptr;
  }
  return c;
}

}  // namespace

// --- Tween handle ---

bool Tween::IsActive() const { return LiveCore(slot_, generation_) != nullptr; }
bool Tween::IsPlaying() const {
  const TweenCore* c = LiveCore(slot_, generation_);
  // With auto-kill off a finished tween stays alive with playing still set, hence the test of
  // complete.
  return c && c->playing && !c->complete;
}
bool Tween::IsComplete() const {
  const TweenCore* c = LiveCore(slot_, generation_);
  return c && c->complete;
}
bool Tween::IsNested() const {
  const TweenCore* c = LiveCore(slot_, generation_);
  return c && c->nested;
}
float Tween::Duration(bool includeLoops) const {
  const TweenCore* c = LiveCore(slot_, generation_);
  if (!c) return 0.0f;
  return includeLoops ? c->Total() - c->delay : c->duration;
}
float Tween::Elapsed(bool includeLoops) const {
  const TweenCore* c = LiveCore(slot_, generation_);
  if (!c) return 0.0f;
  const float played = std::max(0.0f, c->position - c->delay);
  if (includeLoops || c->duration <= 0.0f) return played;
  // At the end of three loops of 2 seconds, played is 6 and loopIndex 2, which gives 2, the full
  // loop, not 0.
  return played - static_cast<float>(c->loopIndex) * c->duration;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = LiveCore(slot_, generation_)) {
    c->ease = ease;
    // EaseOf prefers the curve, so it is cleared for the named ease to take effect.
    c->curve = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (TweenCore* c = LiveCore(slot_, generation_)) {
    c->ease = ease;
    c->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
    c->curve = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->curve = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* c = Configurable(slot_, generation_, "SetDelay")) {
    c->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = Configurable(slot_, generation_, "SetLoops")) {
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->unscaled = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (TweenCore* c = Configurable(slot_, generation_, "SetRelative"); c && c->plugin) c->plugin->SetRelative(relative);
  return *this;
}
Tween& Tween::SetLink(const GameObject* link) {
  if (TweenCore* c = LiveCore(slot_, generation_)) {
    const Object* o = link;
    c->hasLink = link != nullptr;
    c->link = o ? o->instanceId() : ObjectId{};
  }
  return *this;
}
Tween& Tween::From() {
  if (TweenCore* c = Configurable(slot_, generation_, "From"); c && c->plugin) c->plugin->MakeFrom();
  return *this;
}

Tween& Tween::OnStart(std::function<void()> cb) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->onStart = std::move(cb);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> cb) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->onUpdate = std::move(cb);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> cb) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->onStepComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> cb) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->onComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> cb) {
  if (TweenCore* c = LiveCore(slot_, generation_)) c->onKill = std::move(cb);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenCore* c = Controllable(slot_, generation_, "Kill");
  if (!c) return;
  if (complete) CompleteCore(*c);
  KillCore(*c, true);
  Cleanup();
}

// Unlike Kill, this leaves the tween alive when auto-kill is off, so it can be rewound or
// restarted.
void Tween::Complete() {
  TweenCore* c = Controllable(slot_, generation_, "Complete");
  if (!c) return;
  CompleteCore(*c);
  if (c->alive && c->autoKill) KillCore(*c, true);
  Cleanup();
}

void Tween::Pause() {
  if (TweenCore* c = Controllable(slot_, generation_, "Pause")) c->playing = false;
}
void Tween::Play() {
  if (TweenCore* c = Controllable(slot_, generation_, "Play")) c->playing = true;
}

void Tween::Rewind() {
  TweenCore* c = Controllable(slot_, generation_, "Rewind");
  if (!c) return;
  if (c->started) GotoCore(*c, 0.0f);
  c->playing = false;
  c->complete = false;
}

void Tween::Restart() {
  TweenCore* c = Controllable(slot_, generation_, "Restart");
  if (!c) return;
  if (c->started) GotoCore(*c, 0.0f);
  c->complete = false;
  c->playing = true;
}

void Tween::Goto(float seconds, bool andPlay) {
  TweenCore* c = Controllable(slot_, generation_, "Goto");
  if (!c) return;
  GotoCore(*c, seconds);
  if (c->alive) c->playing = andPlay;
}

// --- Sequences ---

namespace {

// The child's core when it may join `seq`; nullptr (with a warning) when not.
TweenCore* Adoptable(TweenCore& seq, uint32_t slot, uint32_t generation) {
  TweenCore* child = LiveCore(slot, generation);
  if (!child) return nullptr;
  if (child == &seq || child->nested || child->started || child->position > 0.0f) {
    Log::Warning(LogTag{"engine.tween.sequence_refused"},
                 "Sequence: a tween that has run or is in a sequence cannot be added");
    return nullptr;
  }
  if (child->loops < 0) {
    Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
    child->loops = 1;
  }
  return child;
}

// Refusing changes after the start keeps the child list fixed while MoveSequence walks it.
TweenCore* Editable(uint32_t slot, uint32_t generation) {
  TweenCore* seq = LiveCore(slot, generation);
  if (!seq) return nullptr;
  if (seq->started || seq->nested) {
    Log::Warning(LogTag{"engine.tween.sequence_locked"},
                 "Sequence: cannot change a sequence that has started or is nested");
    return nullptr;
  }
  return seq;
}

// upper_bound puts a child after those with the same start time, so they run in the order added;
// MoveSequence relies on this sorting. The duration grows when the child needs it: a 2-second
// child at 3 stretches a 4-second sequence to 5.
void AddChild(TweenCore& seq, Child child, float span) {
  child.at = std::max(0.0f, child.at);
  const auto it = std::upper_bound(seq.children.begin(), seq.children.end(), child.at,
                                   [](float at, const Child& c) { return at < c.at; });
  const float end = child.at + span;
  seq.children.insert(it, std::move(child));
  seq.duration = std::max(seq.duration, end);
}

void Shift(TweenCore& seq, float by) {
  for (Child& c : seq.children) c.at += by;
  seq.duration += by;
  seq.lastAppendAt += by;
}

}  // namespace

Sequence& Sequence::Insert(float at, Tween t) {
  TweenCore* seq = Editable(slot_, generation_);
  if (!seq) return *this;
  TweenCore* child = Adoptable(*seq, t.slot_, t.generation_);
  if (!child) return *this;
  if (!std::isfinite(at)) at = 0.0f;
  // From here on Update skips the tween and its handle refuses controls such as Pause; the
  // sequence drives it.
  child->nested = true;
  Child c;
  c.at = at;
  c.slot = t.slot_;
  c.generation = t.generation_;
  AddChild(*seq, c, child->Total());
  return *this;
}

Sequence& Sequence::Append(Tween t) {
  TweenCore* seq = Editable(slot_, generation_);
  if (!seq) return *this;
  const float at = seq->duration;
  const size_t before = seq->children.size();
  Insert(at, t);
  if (seq->children.size() > before) seq->lastAppendAt = at;
  return *this;
}

// After appending 2 seconds and then 1 second, lastAppendAt is 2 and the joined tween starts
// there, beside the second. Intervals and callbacks appended since do not move that point.
Sequence& Sequence::Join(Tween t) {
  TweenCore* seq = Editable(slot_, generation_);
  if (!seq) return *this;
  return Insert(seq->lastAppendAt, t);
}

Sequence& Sequence::Prepend(Tween t) {
  TweenCore* seq = Editable(slot_, generation_);
  if (!seq) return *this;
  // Checked before the shift, as a refused child would otherwise leave a gap at the front.
  TweenCore* child = Adoptable(*seq, t.slot_, t.generation_);
  if (!child) return *this;
  Shift(*seq, child->Total());
  Insert(0.0f, t);
  seq->lastAppendAt = 0.0f;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* seq = Editable(slot_, generation_)) {
    if (std::isfinite(seconds) && seconds > 0.0f) seq->duration += seconds;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenCore* seq = Editable(slot_, generation_)) {
    if (std::isfinite(seconds) && seconds > 0.0f) Shift(*seq, seconds);
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  TweenCore* seq = Editable(slot_, generation_);
  if (!seq || !callback) return *this;
  Child c;
  c.at = std::isfinite(at) ? at : 0.0f;
  c.callback = std::move(callback);
  AddChild(*seq, std::move(c), 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenCore* seq = Editable(slot_, generation_);
  if (!seq) return *this;
  return InsertCallback(seq->duration, std::move(callback));
}

// --- Registry ---

Tween MakeTween(std::unique_ptr<TweenPlugin> plugin, float duration) {
  const uint32_t slot = NewSlot(false);
  TweenCore& c = *R().slots[slot];
  c.plugin = std::move(plugin);
  c.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
  return TweenAccess::Make(slot, c.generation);
}

Sequence Tweens::NewSequence() {
  const uint32_t slot = NewSlot(true);
  return Sequence(slot, R().slots[slot]->generation);
}

// A sequence with nothing but an interval. A delay of 0 or less adds none, yet the callback still
// waits for a later frame, as Update passes over tweens in the frame they were created.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  Sequence s = NewSequence();
  s.AppendInterval(delay);
  s.OnComplete(std::move(callback));
  s.SetUpdate(ignoreTimeScale);
  return s;
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  EnsureRun();
  Registry& r = R();
  const ObjectId id = target->instanceId();
  int killed = 0;
  // Copied, because callbacks may add tweens or trigger a Cleanup that shrinks the list.
  const std::vector<uint32_t> order = r.order;
  for (uint32_t slot : order) {
    TweenCore& c = *r.slots[slot];
    // Sequences have no plugin and nested tweens are skipped, so a sequence that drives the target
    // goes on.
    if (!c.alive || c.nested || !c.plugin || !(c.plugin->targetId() == id)) continue;
    if (complete) CompleteCore(c);
    KillCore(c, true);
    ++killed;
  }
  Cleanup();
  return killed;
}

void Tweens::KillAll(bool complete) {
  EnsureRun();
  Registry& r = R();
  const std::vector<uint32_t> order = r.order;
  for (uint32_t slot : order) {
    TweenCore& c = *r.slots[slot];
    if (!c.alive || c.nested) continue;
    if (complete) CompleteCore(c);
    KillCore(c, true);
  }
  Cleanup();
}

int Tweens::activeCount() {
  EnsureRun();
  int n = 0;
  for (uint32_t slot : R().order) n += R().slots[slot]->alive && !R().slots[slot]->nested ? 1 : 0;
  return n;
}

void Tweens::Update() {
  EnsureRun();
  Registry& r = R();
  ++r.updating;
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t count = r.order.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = *r.slots[r.order[i]];
    // Nested tweens are in the order list too; their sequence moves them.
    if (!c.alive || c.nested || !c.playing || c.complete) continue;
    if (c.createdFrame == Time::frameCount) continue;
    if (c.hasLink && !ObjectRegistry::IsAlive(c.link)) {
      KillCore(c, false);
      continue;
    }
    const float dt = c.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (!(dt >= 0.0f) || !std::isfinite(dt)) continue;
    // A tween that has not started gets past this even with a zero step, so one without a delay
    // can start while timeScale is 0.
    if (c.started && dt == 0.0f) continue;
    GotoCore(c, c.position + dt);
    if (c.alive && c.complete && c.autoKill) KillCore(c, true);
  }
  --r.updating;
  Cleanup();
}

}  // namespace engine
