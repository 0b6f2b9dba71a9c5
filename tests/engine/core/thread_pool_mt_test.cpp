/*
 * Runs a thread pool through its limits: worker count, full queue, shutdown with and without
 * enough time, and a throwing item. Gates hold workers busy and latches tell the test when an item
 * has started or ended, so most checks do not depend on timing. Items refer to the test's local
 * variables, so a test waits for them before it returns.
 */
#include "engine/core/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/log_capture.h"

namespace {

using namespace std::chrono_literals;

// Blocks workers until the test opens it.
struct Gate {
  std::promise<void> promise;
  // Initialized from the promise, so it must be declared after it. It is shared so that several
  // workers can wait on the same gate.
  std::shared_future<void> future = promise.get_future().share();
  // May be called once per gate; a second set_value would throw.
  void Open() { promise.set_value(); }
  void Wait() const { future.wait(); }
};

TEST(ThreadPool, RunsWorkOffTheCallerAndNeverMoreThanItsWorkers) {
  engine::ThreadPool pool(3, 64, "test");
  Gate gate;
  std::atomic<int> running{0};
  std::atomic<int> peak{0};
  std::atomic<int> onCaller{0};
  std::latch done(12);
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(pool.Submit([&] {
      if (std::this_thread::get_id() == caller) ++onCaller;
      const int now = ++running;
      int seen = peak.load();
      // Raises peak to now unless it is already higher. A failed exchange reloads seen: with now
      // at 2, another worker storing 3 ends the loop.
      while (now > seen && !peak.compare_exchange_weak(seen, now)) {
      }
      gate.Wait();
      --running;
      done.count_down();
    }));
  }
  gate.Open();
  done.wait();
  EXPECT_EQ(onCaller.load(), 0);
  EXPECT_LE(peak.load(), 3);
  EXPECT_GE(peak.load(), 1);
  EXPECT_EQ(pool.WorkerCount(), 3);
}

TEST(ThreadPool, RefusesWorkWhenTheQueueIsFullAndTakesItAgainLater) {
  engine::LogCapture log;
  engine::ThreadPool pool(1, 2, "tiny");
  Gate gate;
  std::latch started(1);
  std::atomic<int> ran{0};
  ASSERT_TRUE(pool.Submit([&] {
    started.count_down();
    gate.Wait();
    ++ran;
  }));
  started.wait();  // the only worker is busy; the queue holds two
  EXPECT_TRUE(pool.Submit([&] { ++ran; }));
  EXPECT_TRUE(pool.Submit([&] { ++ran; }));
  // One item is running and two are waiting, so this one is refused and its function never runs.
  EXPECT_FALSE(pool.Submit([&] { ++ran; }));
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.thread_pool.queue_full"}), 1);
  EXPECT_EQ(pool.QueuedCount(), 2u);
  gate.Open();
  std::latch last(1);
  while (!pool.Submit([&] { last.count_down(); })) std::this_thread::sleep_for(1ms);
  last.wait();
  // The refused item is not among the three. The single worker takes items in order, so both
  // queued ones ran before the last.
  EXPECT_EQ(ran.load(), 3);
  EXPECT_FALSE(pool.Submit(nullptr));
}

TEST(ThreadPool, ShutdownFinishesRunningWorkAndDropsQueuedWork) {
  engine::LogCapture log;
  engine::ThreadPool pool(1, 8, "drain");
  Gate gate;
  std::latch started(1);
  std::atomic<bool> firstFinished{false};
  std::atomic<int> queuedRan{0};
  ASSERT_TRUE(pool.Submit([&] {
    started.count_down();
    gate.Wait();
    firstFinished = true;
  }));
  started.wait();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pool.Submit([&] { ++queuedRan; }));
  // Shutdown blocks this thread, so another has to open the gate. The delay lets Shutdown drop the
  // queued items before the worker is free to take one.
  std::thread opener([&] {
    std::this_thread::sleep_for(20ms);
    gate.Open();
  });
  EXPECT_TRUE(pool.Shutdown(10s));
  opener.join();
  EXPECT_TRUE(firstFinished.load());
  EXPECT_EQ(queuedRan.load(), 0);
  // One warning covers the three dropped items.
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.thread_pool.shutdown_dropped"}), 1);
  EXPECT_FALSE(pool.Submit([] {}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.thread_pool.refused_after_shutdown"}), 1);
  EXPECT_TRUE(pool.Shutdown(1ms));  // a second call is a no-op
}

TEST(ThreadPool, ShutdownGivesUpOnWorkPastItsLimitWithoutBreakingThatWork) {
  engine::LogCapture log;
  Gate gate;
  std::promise<void> finished;
  // The item holds its own share of the counter, while gate and finished are declared outside the
  // block because the worker uses them after the pool is gone.
  auto counter = std::make_shared<std::atomic<int>>(0);
  {
    engine::ThreadPool pool(2, 8, "slow");
    std::latch started(1);
    ASSERT_TRUE(pool.Submit([&gate, &started, &finished, counter] {
      started.count_down();
      gate.Wait();
      ++*counter;
      finished.set_value();
    }));
    started.wait();
    // The gate is still shut, so the 30 ms run out and Shutdown reports failure instead of waiting
    // on.
    EXPECT_FALSE(pool.Shutdown(30ms));
    EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.thread_pool.workers_still_busy"}), 1);
  }  // the pool object is gone while its worker still runs
  gate.Open();
  // The item sets this last, so the counter is final and the locals are no longer needed by the
  // worker.
  finished.get_future().wait();
  EXPECT_EQ(counter->load(), 1);
}

TEST(ThreadPool, AThrowingItemIsLoggedAndTheWorkerGoesOn) {
  engine::LogCapture log;
  engine::ThreadPool pool(1, 8, "throwing");
  std::latch done(1);
  ASSERT_TRUE(pool.Submit([] { throw std::runtime_error("boom"); }));
  ASSERT_TRUE(pool.Submit([&] { done.count_down(); }));
  // Returns only if the single worker survived the exception, which also puts the log line before
  // the check.
  done.wait();
  EXPECT_EQ(log.Count(engine::LogType::Exception, "boom"), 1);
}

TEST(ThreadPool, SharedPoolIsOneInstanceThatRunsWork) {
  engine::ThreadPool& a = engine::ThreadPool::Shared();
  EXPECT_EQ(&a, &engine::ThreadPool::Shared());
  std::latch done(1);
  ASSERT_TRUE(a.Submit([&] { done.count_down(); }));
  done.wait();
}

}  // namespace
