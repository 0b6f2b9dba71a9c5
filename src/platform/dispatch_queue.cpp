/*
 * Moves queued work from producer threads to one draining thread. Drain swaps the shared queue
 * into a local batch and publishes it through batch_, which is how Push tells a reentrant entry
 * from an outside one. The mutex guards both queues but is released while an entry runs, so
 * entries may call Push themselves.
 */
#include "platform/dispatch_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/ref.h"

namespace ringfall::platform {

void DispatchQueue::Push(Entry entry) {
  if (!entry) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (batch_ && drainingThread_ == std::this_thread::get_id()) {
    batch_->push_back(std::move(entry));
  } else {
    queue_.push_back(std::move(entry));
  }
}

void DispatchQueue::Drain(engine::Component& host) {
  std::deque<Entry> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batch_) return;  // a drain from inside a drain would reorder entries
    batch.swap(queue_);
    batch_ = &batch;
    drainingThread_ = std::this_thread::get_id();
  }
  const engine::Ref<engine::Component> alive(&host);
  size_t initial = batch.size();
  size_t reentrant = 0;
  // What is left goes back ahead of what other threads queued meanwhile.
  auto putBack = [&] {
    // The caller holds the mutex. Working from the back keeps the order: batch C, D and queue X
    // become C, D, X.
    while (!batch.empty()) {
      queue_.push_front(std::move(batch.back()));
      batch.pop_back();
    }
  };
  for (;;) {
    Entry entry;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (batch.empty()) break;
      if (!alive) {  // an action destroyed the host; the next host runs the rest
        putBack();
        break;
      }
      // Counting starts once the initial entries are used up; 10000 reentrant entries run and the
      // next one is put back.
      if (initial == 0 && ++reentrant > kMaxReentrantPerDrain) {
        engine::Log::Warning(engine::LogTag{"platform.dispatch_deferred"},
                             "MainThreadDispatcher: more than " + std::to_string(kMaxReentrantPerDrain) +
                                 " actions queued during one drain; the rest run next frame");
        putBack();
        break;
      }
      entry = std::move(batch.front());
      batch.pop_front();
    }
    if (initial > 0) --initial;
    try {
      entry(host);
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what(), "in a main-thread dispatcher action");
    } catch (...) {
      engine::Log::Exception("unknown exception", "in a main-thread dispatcher action");
    }
  }
  // The batch is a local, so the pointer to it must be cleared before Drain returns.
  std::lock_guard<std::mutex> lock(mutex_);
  batch_ = nullptr;
}

size_t DispatchQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + (batch_ ? batch_->size() : 0);
}

void DispatchQueue::Clear() {
  // Entries already swapped into a running drain's batch are not dropped.
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
}

}  // namespace ringfall::platform
