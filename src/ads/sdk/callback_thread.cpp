/*
 * Runs posted calls in order on one worker thread. One mutex guards the queue, the thread handle
 * and the two counters: Post adds a call and raises posted_, Run takes calls out and raises done_,
 * and WaitIdle compares the two. Once stopping_ is set it stays set, so a stopped object can't be
 * started again.
 */
#include "ads/sdk/callback_thread.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace ringfall::ads::sdk {

CallbackThread::CallbackThread(std::string name) : name_(std::move(name)) {}

CallbackThread::~CallbackThread() { Stop(); }

void CallbackThread::Post(std::function<void()> call) {
  if (!call) return;
  std::unique_lock<std::mutex> lock(mutex_);
  if (stopping_) {
    lock.unlock();
    engine::Log::Warning(name_ + ": stopped, call dropped");
    return;
  }
  if (!thread_.joinable()) {
    // Started under the lock, so threadId_ is set before Run can take its first call.
    thread_ = std::thread([this] { Run(); });
    threadId_ = thread_.get_id();
  }
  queue_.push_back(std::move(call));
  ++posted_;
  wake_.notify_one();
}

bool CallbackThread::WaitIdle(std::chrono::milliseconds limit) {
  if (IsCurrent()) {
    engine::Log::Warning(name_ + ": WaitIdle from its own thread would never return");
    return false;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // With 3 calls posted and 1 done the target is 3; calls posted during the wait don't extend it.
  const uint64_t target = posted_;
  return idle_.wait_for(lock, limit, [&] { return done_ >= target || stopping_; }) && done_ >= target;
}

bool CallbackThread::IsCurrent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return thread_.joinable() && threadId_ == std::this_thread::get_id();
}

void CallbackThread::Stop() {
  std::thread worker;
  size_t dropped = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    dropped = queue_.size();
    queue_.clear();
    // Taken out under the lock but joined after it, because Run needs the mutex to see stopping_
    // and return.
    worker = std::move(thread_);
    wake_.notify_all();
    idle_.notify_all();
  }
  if (worker.joinable()) {
    if (worker.get_id() == std::this_thread::get_id()) {
      worker.detach();  // stopped from one of its own calls; it ends after this call
    } else {
      worker.join();
    }
  }
  if (dropped > 0) engine::Log::Info(name_ + ": stopped with " + std::to_string(dropped) + " calls not run");
}

void CallbackThread::Run() {
  for (;;) {
    std::function<void()> call;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      call = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      call();
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what(), "in a call on " + name_);
    } catch (...) {
      engine::Log::Exception("unknown exception", "in a call on " + name_);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted after a throw too; otherwise WaitIdle would run into its limit.
    ++done_;
    idle_.notify_all();
  }
}

}  // namespace ringfall::ads::sdk
