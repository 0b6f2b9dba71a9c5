/*
 * Runs submitted work on a fixed set of threads fed from one bounded queue. Submit adds an item
 * and wakes a worker; RunWorker takes items from the front and runs them without the lock.
 * Shutdown sets the stopping flag, empties the queue, waits for workers to report their exit, then
 * joins those that did and detaches the rest. Queue, flags and thread list all sit in State under
 * its mutex, and each worker holds a shared pointer to it.
 */
#include "engine/core/thread_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Shared between the pool object and its workers, so a worker that outlives
// a timed-out shutdown still has valid state to finish against.
struct ThreadPool::State {
  std::string name;
  std::size_t maxQueued = 1;
  mutable std::mutex mutex;
  std::condition_variable workReady;
  std::condition_variable workerExited;
  std::deque<Work> queue;
  bool stopping = false;
  bool shutDown = false;
  int exitedCount = 0;
  std::vector<bool> exited;
  std::vector<std::thread> threads;
};

ThreadPool::ThreadPool(int workers, std::size_t maxQueued, std::string name) : state_(std::make_shared<State>()) {
  state_->name = std::move(name);
  state_->maxQueued = std::max<std::size_t>(1, maxQueued);
  const int count = std::max(1, workers);
  state_->exited.assign(static_cast<std::size_t>(count), false);
  // Workers that start early block on this lock until the thread list is complete.
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (int i = 0; i < count; ++i) {
    // Capturing a copy of the shared_ptr, not `this`, is what lets a detached worker outlive the
    // pool object.
    state_->threads.emplace_back([state = state_, i] { RunWorker(state, static_cast<std::size_t>(i)); });
  }
}

ThreadPool::~ThreadPool() { Shutdown(std::chrono::milliseconds(2000)); }

bool ThreadPool::Submit(Work work) {
  if (!work) return false;
  std::size_t queued = 0;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->stopping) {
      // SIZE_MAX marks the shutdown case. The warning itself waits until the lock is released,
      // since log subscribers run inside the call and may use this pool.
      queued = SIZE_MAX;
    } else if (state_->queue.size() >= state_->maxQueued) {
      queued = state_->queue.size();
    } else {
      state_->queue.push_back(std::move(work));
      state_->workReady.notify_one();
      return true;
    }
  }
  if (queued == SIZE_MAX) {
    Log::Warning(LogTag{"engine.thread_pool.refused_after_shutdown"},
                 "thread pool " + state_->name + ": shut down, work refused");
  } else {
    Log::Warning(LogTag{"engine.thread_pool.queue_full"},
                 "thread pool " + state_->name + ": queue full (" + std::to_string(queued) + " waiting), work refused");
  }
  return false;
}

bool ThreadPool::Shutdown(std::chrono::milliseconds limit) {
  std::vector<std::thread> threads;
  std::vector<bool> exited;
  std::size_t dropped = 0;
  int workerCount = 0;
  {
    std::unique_lock<std::mutex> lock(state_->mutex);
    if (state_->shutDown) return true;
    state_->shutDown = true;
    state_->stopping = true;
    dropped = state_->queue.size();
    // Queued items are destroyed outside the lock: their captures may log.
    std::deque<Work> drop;
    drop.swap(state_->queue);
    state_->workReady.notify_all();
    workerCount = static_cast<int>(state_->threads.size());
    // The wait releases the mutex, which workers need in order to record their exit. A worker sees
    // the stopping flag only between items, so a long item can use up the whole limit.
    state_->workerExited.wait_for(lock, limit, [&] { return state_->exitedCount == workerCount; });
    threads.swap(state_->threads);
    // This snapshot decides who is joined. With 4 workers of which 3 have exited, 3 are joined, 1
    // is detached and the result is false, even if the last one ends a moment later.
    exited = state_->exited;
    lock.unlock();
    drop.clear();
  }
  if (dropped > 0) {
    Log::Warning(LogTag{"engine.thread_pool.shutdown_dropped"},
                 "thread pool " + state_->name + ": shutdown dropped " + std::to_string(dropped) + " queued item(s)");
  }
  int busy = 0;
  for (std::size_t i = 0; i < threads.size(); ++i) {
    if (exited[i]) {
      // This worker has already recorded its exit, so the join waits only for the thread's last
      // few steps, not for work.
      threads[i].join();
    } else {
      ++busy;
      threads[i].detach();
    }
  }
  if (busy > 0) {
    Log::Warning(LogTag{"engine.thread_pool.workers_still_busy"},
                 "thread pool " + state_->name + ": " + std::to_string(busy) + " worker(s) still busy after " +
                     std::to_string(limit.count()) + " ms, left to finish on their own");
  }
  return busy == 0;
}

std::size_t ThreadPool::QueuedCount() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->queue.size();
}

int ThreadPool::WorkerCount() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Counted from the exit flags because Shutdown empties the thread list; the number stays the
  // same afterwards.
  return static_cast<int>(state_->exited.size());
}

ThreadPool& ThreadPool::Shared() {
  // Never destroyed: workers may still be finishing requests while statics
  // are torn down at exit.
  static ThreadPool* pool = new ThreadPool(4, 256, "shared");
  return *pool;
}

void ThreadPool::RunWorker(const std::shared_ptr<State>& state, std::size_t index) {
  for (;;) {
    // Declared inside the loop so that the item and its captures are destroyed after each run,
    // outside the lock.
    ThreadPool::Work work;
    {
      std::unique_lock<std::mutex> lock(state->mutex);
      // The condition covers spurious wakeups and work queued before this worker began to wait.
      state->workReady.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
      // Stopping is tested before the queue is touched, so no further item starts once shutdown
      // has begun.
      if (state->stopping) break;
      work = std::move(state->queue.front());
      state->queue.pop_front();
    }
    // An exception leaving a thread's function would end the whole process.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Exception("thread pool " + state->name + ": work item threw: " + e.what());
    } catch (...) {
      Log::Exception("thread pool " + state->name + ": work item threw an unknown exception");
    }
  }
  std::lock_guard<std::mutex> lock(state->mutex);
  state->exited[index] = true;
  ++state->exitedCount;
  state->workerExited.notify_all();
}

}  // namespace engine
