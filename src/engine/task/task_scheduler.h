#pragma once
// The running tasks of all components, resumed once per frame in the frame
// loop's task stage. Components start and stop tasks through StartCoroutine
// and friends; the scene stops a component's tasks when it is destroyed or
// deactivated. Main thread only.

#include <cstdint>

#include "engine/scene/object_id.h"
#include "engine/task/task.h"
#include "engine/task/task_handle.h"

namespace engine {

namespace detail {
struct TaskRun {
  uint64_t id = 0;
  ObjectId owner;
  Task root;
  Task::Handle leaf;  // the innermost task of the chain, the one to resume
  TaskWait wait;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};
}  // namespace detail

class TaskScheduler {
 public:
  // Runs the task's first step at once; returns its handle (also when that
  // first step already finished it).
  static TaskHandle Start(ObjectId owner, Task task);
  // Stops a task of `owner`; a task stopped while it runs ends at its next wait.
  static void Stop(ObjectId owner, TaskHandle handle);
  static void StopAll(ObjectId owner);
  static int CountFor(ObjectId owner);
  static int Count();
  // The task stage: resumes every task whose wait is over, in start order.
  static void ResumeDue();
  // Drops every task (engine reset).
  static void Clear();
};

}  // namespace engine
