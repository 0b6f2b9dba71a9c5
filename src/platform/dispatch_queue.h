#pragma once
// The locked first-in first-out queue behind a main-thread dispatcher.
// Push may be called from any thread. Drain runs on the main thread once per
// frame and runs, in order, every entry queued before it began; entries the
// draining thread adds meanwhile run later in the same drain (at most
// kMaxReentrantPerDrain of them, the rest next frame, with a warning), while
// entries other threads add meanwhile wait for the next drain. Entries run
// outside the lock, so a producer never waits for a whole drain.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/scene/component.h"

namespace ringfall::platform {

class DispatchQueue {
 public:
  // An entry gets the dispatcher component that hosts its tasks.
  using Entry = std::function<void(engine::Component& host)>;
  static constexpr size_t kMaxReentrantPerDrain = 10000;

  void Push(Entry entry);
  void Drain(engine::Component& host);
  size_t Size() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Entry> queue_;
  std::deque<Entry>* batch_ = nullptr;  // the drain in progress, main thread only
  std::thread::id drainingThread_;
};

}  // namespace ringfall::platform
