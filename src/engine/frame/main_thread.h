#pragma once
// Which thread is the engine's main thread: the one that started the process,
// or the one that last reset the engine. Scene and task code is main-thread
// only; queues fed from other threads check this.

namespace engine {

class MainThread {
 public:
  static bool IsCurrent();
  // Makes the calling thread the main thread.
  static void SetCurrent();
};

}  // namespace engine
