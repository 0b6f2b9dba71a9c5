/*
 * Keeps started tasks in one static list and drives their coroutines. Start appends a run and
 * takes its first step; after that ResumeDue walks the list in start order, asks Due whether a
 * run's wait is over and hands it to Step. Finish destroys a run's frames but leaves its entry in
 * the list, and Compact erases such entries once no Start or ResumeDue is in progress. Task code
 * may call back into the scheduler while it runs, which the running, stopRequested and finished
 * flags are there to absorb.
 */
#include "engine/task/task_scheduler.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using detail::TaskRun;

// Runs are held by pointer, so a TaskRun& and the promise's run pointer stay good when a task
// starts another one and the vector reallocates. nextId begins at 1 because id 0 is the empty
// handle.
struct State {
  std::vector<std::unique_ptr<TaskRun>> runs;
  uint64_t nextId = 1;
  int resumeDepth = 0;
};

State& state() {
  static State s;
  return s;
}

void LogTaskException(const TaskRun& run, std::exception_ptr error) {
  std::string message = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  // The owner is alive while its task runs; name it only now, it is rare.
  std::string owner = "a destroyed component";
  if (auto* c = dynamic_cast<Component*>(ObjectRegistry::Get(run.owner))) owner = c->typeName() + " on " + c->name();
  Log::Exception(message, "in a task of " + owner);
}

// Ends the run and frees its coroutine frames. Frame destructors may start or
// stop other tasks, so the run is marked finished first.
void Finish(TaskRun& run) {
  if (run.finished) return;
  run.finished = true;
  run.leaf = {};
  Task root = std::move(run.root);
  root.Reset();
}

// Resumes the innermost task of the chain. A stop that arrives meanwhile sets stopRequested and no
// more, because a coroutine's frame must not be destroyed while it executes; it is carried out
// here once the chain has suspended.
void Step(TaskRun& run) {
  run.running = true;
  run.leaf.resume();
  run.running = false;
  Task::Handle root = run.root.handle();
  if (root.done()) {
    if (root.promise().error) LogTaskException(run, root.promise().error);
    Finish(run);
  } else if (run.stopRequested) {
    Finish(run);
  }
}

// A wait recorded in frame 10 is first looked at in frame 11. A scaled wait until 2.0 counts as
// over at a clock of 1.9999995, since the slack lifts it past 2.0. A predicate that throws is
// logged and ends the task.
bool Due(TaskRun& run) {
  const TaskWait& w = run.wait;
  if (Time::frameCount <= w.frameSet) return false;
  // Allow for float rounding of the accumulated clocks.
  constexpr double kSlack = 1e-6;
  switch (w.kind) {
    case TaskWait::Kind::NextFrame:
      return true;
    case TaskWait::Kind::ScaledUntil:
      return static_cast<double>(Time::time) + kSlack >= w.until;
    case TaskWait::Kind::UnscaledUntil:
      return static_cast<double>(Time::unscaledTime) + kSlack >= w.until;
    case TaskWait::Kind::Until:
    case TaskWait::Kind::While: {
      bool value = false;
      try {
        value = w.predicate();
      } catch (...) {
        LogTaskException(run, std::current_exception());
        Finish(run);
        return false;
      }
      return w.kind == TaskWait::Kind::Until ? value : !value;
    }
  }
  return false;
}

void Compact(State& s) {
  if (s.resumeDepth > 0) return;
  std::erase_if(s.runs, [](const std::unique_ptr<TaskRun>& r) { return r->finished && !r->running; });
}

}  // namespace

TaskHandle TaskScheduler::Start(ObjectId owner, Task task) {
  if (!task.valid() || task.done()) return {};
  State& s = state();
  auto run = std::make_unique<TaskRun>();
  run->id = s.nextId++;
  run->owner = owner;
  run->root = std::move(task);
  run->leaf = run->root.handle();
  run->root.handle().promise().run = run.get();
  run->wait.frameSet = Time::frameCount;
  TaskRun* raw = run.get();
  s.runs.push_back(std::move(run));
  // Keeps a Compact called from inside the task from erasing this run before raw->id is read
  // below.
  ++s.resumeDepth;
  Step(*raw);
  --s.resumeDepth;
  return {raw->id};
}

void TaskScheduler::Stop(ObjectId owner, TaskHandle handle) {
  if (!handle.valid()) return;
  for (size_t i = 0; i < state().runs.size(); ++i) {
    TaskRun& run = *state().runs[i];
    if (run.id != handle.id || !(run.owner == owner)) continue;
    if (run.running) {
      run.stopRequested = true;
    } else {
      Finish(run);
    }
    return;
  }
}

void TaskScheduler::StopAll(ObjectId owner) {
  State& s = state();
  // Index loop: a frame destructor may start tasks and grow the list.
  for (size_t i = 0; i < s.runs.size(); ++i) {
    TaskRun& run = *s.runs[i];
    if (run.finished || !(run.owner == owner)) continue;
    if (run.running) {
      run.stopRequested = true;
    } else {
      Finish(run);
    }
  }
}

int TaskScheduler::CountFor(ObjectId owner) {
  int n = 0;
  for (const auto& run : state().runs) {
    // A run asked to stop no longer counts, even though its frame lives until Step gets control
    // back.
    if (!run->finished && !run->stopRequested && run->owner == owner) ++n;
  }
  return n;
}

int TaskScheduler::Count() {
  int n = 0;
  for (const auto& run : state().runs) {
    if (!run->finished && !run->stopRequested) ++n;
  }
  return n;
}

void TaskScheduler::ResumeDue() {
  State& s = state();
  ++s.resumeDepth;
  // Tasks started during this stage wait at least for the next frame, so the
  // count taken here covers everything that may be due.
  const size_t count = s.runs.size();
  for (size_t i = 0; i < count; ++i) {
    TaskRun& run = *s.runs[i];
    if (run.finished || run.running || run.stopRequested) continue;
    if (!ObjectRegistry::IsAlive(run.owner)) {
      Finish(run);
      continue;
    }
    // The predicate inside Due may stop this very task, so finished is checked again before
    // resuming.
    if (Due(run) && !run.finished) Step(run);
  }
  --s.resumeDepth;
  Compact(s);
}

void TaskScheduler::Clear() {
  State& s = state();
  for (size_t i = 0; i < s.runs.size(); ++i) {
    if (!s.runs[i]->running) Finish(*s.runs[i]);
  }
  Compact(s);
}

}  // namespace engine
