/*
 * Turns a co_await on a wait object into a TaskWait record: await_suspend builds it with Make,
 * fills in an end time or a predicate, and hands it to detail::SetWait on the suspended task's
 * promise.
 */
#include "engine/task/waits.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Negative or NaN lengths would never (or always) end; treat them as zero.
double SafeSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }

// Stamps the wait with the frame in which it began, so that a later frame can be told from the
// current one.
TaskWait Make(TaskWait::Kind kind) {
  TaskWait w;
  w.kind = kind;
  w.frameSet = Time::frameCount;
  return w;
}

}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const {
  TaskWait w = Make(TaskWait::Kind::ScaledUntil);
  w.until = static_cast<double>(Time::time) + SafeSeconds(seconds);
  detail::SetWait(h.promise(), std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  TaskWait w = Make(TaskWait::Kind::UnscaledUntil);
  w.until = static_cast<double>(Time::unscaledTime) + SafeSeconds(seconds);
  detail::SetWait(h.promise(), std::move(w));
}

void NextFrame::await_suspend(Task::Handle h) const { detail::SetWait(h.promise(), Make(TaskWait::Kind::NextFrame)); }

void WaitUntil::await_suspend(Task::Handle h) {
  // The kind is chosen before the predicate is moved out. Calling an empty std::function would
  // throw, so that case becomes a NextFrame wait.
  TaskWait w = Make(predicate ? TaskWait::Kind::Until : TaskWait::Kind::NextFrame);
  if (!predicate) Log::Warning("WaitUntil without a condition waits one frame");
  w.predicate = std::move(predicate);
  detail::SetWait(h.promise(), std::move(w));
}

void WaitWhile::await_suspend(Task::Handle h) {
  TaskWait w = Make(predicate ? TaskWait::Kind::While : TaskWait::Kind::NextFrame);
  if (!predicate) Log::Warning("WaitWhile without a condition waits one frame");
  w.predicate = std::move(predicate);
  detail::SetWait(h.promise(), std::move(w));
}

}  // namespace engine
