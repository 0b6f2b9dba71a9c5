#pragma once
// CallbackThread: one worker thread that runs posted calls one at a time, in
// the order posted. It is the simulated SDK's own thread, so its callbacks
// really arrive off the main thread, as a phone's ad platform sends them.
// The thread starts on the first Post and stops in the destructor; calls
// still queued then are dropped. A call that throws is logged and the
// thread goes on.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ringfall::ads::sdk {

class CallbackThread {
 public:
  explicit CallbackThread(std::string name);
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Queues a call; any thread. Ignored (with a warning) after Stop.
  void Post(std::function<void()> call);
  // Blocks until every call posted before this one has run. False when that
  // took longer than `limit`, or when called from this thread itself.
  bool WaitIdle(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));
  // True on this worker thread.
  bool IsCurrent() const;
  // Stops taking calls, drops the queued ones and joins the thread.
  void Stop();

  const std::string& Name() const { return name_; }

 private:
  void Run();

  const std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  uint64_t posted_ = 0;
  uint64_t done_ = 0;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace ringfall::ads::sdk
