#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/bridge/app_lifecycle.h"
#include "engine/bridge/callback_thread.h"
#include "engine/bridge/java_bridge.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"

namespace adstest {
namespace {

// Knows one method, "twice" with a single int; for anything else it returns nullopt, which the
// bridge reports as a missing method. The argument is looked up before the size check, so the
// empty call among the failure cases relies on JavaArg coping with a missing index.
class Echo final : public engine::JavaObject {
 public:
  std::string javaClassName() const override { return "test.Echo"; }
  std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override {
    const int* n = engine::JavaArg<int>(args, 0);
    if (method == "twice" && args.size() == 1 && n) return engine::JavaValue{*n * 2};
    return std::nullopt;
  }
};

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoEnabled(false);
    engine::JavaBridge::RegisterClass("test.Echo", std::make_shared<Echo>());
  }
  void TearDown() override {
    engine::JavaBridge::UnregisterClass("test.Echo");
    engine::Log::SetEchoEnabled(true);
  }
};

TEST_F(JavaBridgeTest, CallsReachTheRegisteredClass) {
  const engine::JavaValue v = engine::JavaBridge::CallStatic("test.Echo", "twice", {21});
  ASSERT_NE(std::get_if<int>(&v), nullptr);
  EXPECT_EQ(std::get<int>(v), 42);
}

// A missing class, method or argument type fails as a logged error, not a crash.
TEST_F(JavaBridgeTest, FailedCallsAreLoggedAndReturnNothing) {
  struct Case {
    const char* cls;
    const char* method;
    engine::JavaArgs args;
    const char* error;
  };
  const Case cases[] = {
      {"no.Such", "twice", {1}, "class not found: no.Such"},
      {"test.Echo", "thrice", {1}, "no method test.Echo.thrice(int)"},
      {"test.Echo", "twice", {std::string("1")}, "no method test.Echo.twice(String)"},
      {"test.Echo", "twice", {}, "no method test.Echo.twice()"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a count of 1 belongs to that case's call alone.
    engine::LogCapture log;
    const engine::JavaValue v = engine::JavaBridge::CallStatic(c.cls, c.method, c.args);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << c.error;
    EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1) << c.error;
  }
  engine::LogCapture log;
  engine::JavaBridge::Call(nullptr, "twice", {1});
  EXPECT_EQ(log.Count(engine::LogType::Error, "null object"), 1);
}

TEST(CallbackThreadTest, RunsCallsInOrderOffTheCallersThread) {
  engine::CallbackThread thread("test thread");
  std::vector<int> order;  // written on the worker, read after WaitIdle
  std::atomic<bool> onCaller{false};
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 100; ++i) {
    // `i` is copied because the loop changes it while calls are still queued. The rest is captured
    // by reference, and `order` is destroyed before `thread`, so WaitIdle must have drained the
    // queue before the test ends.
    thread.Post([&, i] {
      if (std::this_thread::get_id() == caller) onCaller = true;
      order.push_back(i);
    });
  }
  ASSERT_TRUE(thread.WaitIdle());
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_FALSE(onCaller.load());
}

TEST(CallbackThreadTest, AThrowingCallIsLoggedAndTheThreadGoesOn) {
  engine::Log::SetEchoEnabled(false);
  engine::LogCapture log;
  engine::CallbackThread thread("test thread");
  int after = 0;
  // Posted first, so that the second call can run only if the worker survived the exception.
  thread.Post([] { throw std::runtime_error("boom"); });
  thread.Post([&after] { after = 1; });
  ASSERT_TRUE(thread.WaitIdle());
  EXPECT_EQ(after, 1);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "boom"), 1);
  thread.Stop();
  // The warning is expected as soon as Post returns, with no wait, and `after` stays 1 because the
  // call is dropped rather than queued.
  thread.Post([&after] { after = 2; });  // refused after Stop
  EXPECT_EQ(log.Count(engine::LogType::Warning, "stopped, call dropped"), 1);
  EXPECT_EQ(after, 1);
  engine::Log::SetEchoEnabled(true);
}

TEST(AppLifecycleTest, FocusChangesReachEveryListenerInOrder) {
  std::vector<std::string> seen;
  const int a = engine::AppLifecycle::AddFocusListener([&](bool f) { seen.push_back(f ? "a+" : "a-"); });
  const int b = engine::AppLifecycle::AddFocusListener([&](bool f) { seen.push_back(f ? "b+" : "b-"); });
  engine::AppLifecycle::OnFocusChanged(false);
  EXPECT_FALSE(engine::AppLifecycle::hasFocus());
  // With the first listener gone, the next change adds "b+" but no "a+". Both listeners refer to
  // the local `seen`, so they have to be removed before the test returns.
  engine::AppLifecycle::RemoveFocusListener(a);
  // Also leaves the static focus state at true for later tests.
  engine::AppLifecycle::OnFocusChanged(true);
  engine::AppLifecycle::RemoveFocusListener(b);
  EXPECT_TRUE(engine::AppLifecycle::hasFocus());
  EXPECT_EQ(seen, (std::vector<std::string>{"a-", "b-", "b+"}));
}

}  // namespace
}  // namespace adstest
