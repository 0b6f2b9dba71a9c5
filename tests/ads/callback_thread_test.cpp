/*
 * Checks a worker thread that runs posted calls one after another, away from the caller. WaitIdle
 * marks the point after which a test may read what the calls wrote. An exception thrown by a call
 * is logged and the next call still runs, while a call posted after Stop is dropped with a
 * warning.
 */
#include "ads/sdk/callback_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"

namespace adstest {
namespace {

TEST(CallbackThreadTest, RunsCallsInOrderOffTheCallersThread) {
  ringfall::ads::sdk::CallbackThread thread("test thread");
  std::vector<int> order;  // written on the worker, read after WaitIdle
  std::atomic<bool> onCaller{false};
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 100; ++i) {
    thread.Post([&, i] {
      if (std::this_thread::get_id() == caller) onCaller = true;
      order.push_back(i);
    });
  }
  ASSERT_TRUE(thread.WaitIdle());
  // Fatal on failure, because the loop below indexes up to 99.
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_FALSE(onCaller.load());
}

TEST(CallbackThreadTest, AThrowingCallIsLoggedAndTheThreadGoesOn) {
  engine::Log::SetEchoEnabled(false);
  engine::LogCapture log;
  ringfall::ads::sdk::CallbackThread thread("test thread");
  int after = 0;
  thread.Post([] { throw std::runtime_error("boom"); });
  thread.Post([&after] { after = 1; });
  ASSERT_TRUE(thread.WaitIdle());
  EXPECT_EQ(after, 1);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "boom"), 1);
  thread.Stop();
  thread.Post([&after] { after = 2; });  // refused after Stop
  EXPECT_EQ(log.Count(engine::LogType::Warning, "stopped, call dropped"), 1);
  // Still 1, so the dropped call did not run at all.
  EXPECT_EQ(after, 1);
  engine::Log::SetEchoEnabled(true);
}

}  // namespace
}  // namespace adstest
