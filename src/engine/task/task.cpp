/*
 * Passes control between nested tasks by symmetric transfer and keeps the run's `leaf` on the
 * innermost one, which is the task to resume.
 */
#include "engine/task/task.h"

#include "engine/task/task_scheduler.h"

namespace engine {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.run) p.run->leaf = Handle::from_address(p.parent.address());
    return p.parent;
  }
  // A root task has no parent, so control returns to whoever called resume.
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(Handle awaiting) noexcept {
  promise_type& cp = child.promise();
  cp.run = awaiting.promise().run;
  cp.parent = awaiting;
  if (cp.run) cp.run->leaf = child;
  return child;
}

void Task::NestedAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace detail {
void SetWait(Task::promise_type& promise, TaskWait wait) {
  // The wait belongs to the whole chain, since only its leaf can be waiting; without a run it is
  // dropped.
  if (promise.run) promise.run->wait = std::move(wait);
}
}  // namespace detail

}  // namespace engine
