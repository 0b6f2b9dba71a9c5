#pragma once
// A bounded pool of worker threads with a bounded work queue. Work that does
// not fit is refused (Submit returns false, with a log line) rather than
// queued without limit. Shutdown waits a bounded time for running work and
// drops what is still queued. Work items never throw out of a worker: an
// escaping exception is logged and the worker goes on.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class ThreadPool {
 public:
  using Work = std::function<void()>;

  // `workers` threads (at least 1) and room for `maxQueued` waiting items
  // (at least 1). `name` appears in the pool's log lines.
  ThreadPool(int workers, std::size_t maxQueued, std::string name = "pool");
  // Shuts down with a 2 s limit if Shutdown was not called.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues `work`; false when the queue is full or the pool is shut down.
  bool Submit(Work work);

  // Stops taking work, drops queued items (logged) and waits up to `limit`
  // for running items. Returns true when every worker has ended; workers
  // still busy past the limit are left to end on their own (logged) and
  // never touch the pool object again. Later calls return at once.
  bool Shutdown(std::chrono::milliseconds limit);

  std::size_t QueuedCount() const;
  int WorkerCount() const;

  // The process-wide pool used for HTTP work and report posting. It lives
  // until the process ends; the program shuts it down on exit.
  static ThreadPool& Shared();

 private:
  struct State;
  static void RunWorker(const std::shared_ptr<State>& state, std::size_t index);
  std::shared_ptr<State> state_;
};

}  // namespace engine
