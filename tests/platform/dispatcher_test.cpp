/*
 * These tests fix the order and timing of actions queued on MainThreadDispatcher, driven one frame
 * at a time by Frames(). Enqueue only stores an action; the dispatcher component on an active
 * scene object drains the queue during a frame. Actions append to a shared list, whose order then
 * shows what ran and in which frame. The queue is static and outlives both the host object and a
 * test, so SetUp clears it and makes sure a host exists before anything is queued.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/scene/game_object.h"
#include "platform/main_thread_dispatcher.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using ringfall::platform::DispatchQueue;
using ringfall::platform::MainThreadDispatcher;

using Strings = std::vector<std::string>;

class DispatcherTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    MainThreadDispatcher::ClearQueue();
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
  }
  Strings out;
};

TEST_F(DispatcherTest, ActionsFromAWorkerRunInOrderInTheNextFrame) {
  std::thread worker([this] {
    for (const char* name : {"a", "b", "c"}) MainThreadDispatcher::Enqueue([this, name] { out.push_back(name); });
  });
  // Joining first means the three entries are queued before the frame starts, so the result does
  // not depend on thread timing.
  worker.join();
  EXPECT_TRUE(out.empty());  // nothing runs on the worker
  Frames(1);
  EXPECT_EQ(out, (Strings{"a", "b", "c"}));
  // Further frames add nothing: an entry is removed once it has run.
  Frames(2);
  EXPECT_EQ(out.size(), 3u);
}

TEST_F(DispatcherTest, ActionQueuedDuringTheDrainRunsLaterInTheSameDrain) {
  MainThreadDispatcher::Enqueue([this] {
    out.push_back("first");
    MainThreadDispatcher::Enqueue([this] { out.push_back("nested"); });
  });
  MainThreadDispatcher::Enqueue([this] { out.push_back("second"); });
  Frames(1);
  // The nested entry joins the end of the queue, behind "second", yet still runs in this frame.
  EXPECT_EQ(out, (Strings{"first", "second", "nested"}));
}

TEST_F(DispatcherTest, ThrowingActionIsLoggedAndTheRestStillRun) {
  engine::LogCapture log;
  MainThreadDispatcher::Enqueue([this] { out.push_back("before"); });
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("callback failed"); });
  MainThreadDispatcher::Enqueue([this] { out.push_back("after"); });
  Frames(1);
  EXPECT_EQ(out, (Strings{"before", "after"}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "callback failed"), 1);
}

// A coroutine with one suspension, so its two halves land in different frames.
engine::Task TwoSteps(Strings* out) {
  out->push_back("step 1");
  co_await engine::NextFrame{};
  out->push_back("step 2");
}

TEST_F(DispatcherTest, QueuedTaskStartsInTheDrainAndGoesOnNextFrame) {
  MainThreadDispatcher::Enqueue(TwoSteps(&out));
  // Creating and queueing the task runs none of its body; "step 1" waits for the drain.
  EXPECT_TRUE(out.empty());
  Frames(1);
  EXPECT_EQ(out, Strings{"step 1"});
  Frames(1);
  EXPECT_EQ(out, (Strings{"step 1", "step 2"}));
}

// Enqueues itself forever; the cap moves the rest to the next frame.
void Forever(int* runs) {
  ++*runs;
  MainThreadDispatcher::Enqueue([runs] { Forever(runs); });
}

TEST_F(DispatcherTest, EndlessSelfEnqueueIsCappedPerDrain) {
  engine::LogCapture log;
  int runs = 0;
  MainThreadDispatcher::Enqueue([&runs] { Forever(&runs); });
  Frames(1);
  // The first entry was queued before the drain and does not count against the cap. Each run
  // queues one more, so the frame makes 1 + kMaxReentrantPerDrain runs.
  EXPECT_EQ(runs, static_cast<int>(DispatchQueue::kMaxReentrantPerDrain) + 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"platform.dispatch_deferred"}), 1);
  Frames(1);
  EXPECT_GT(runs, static_cast<int>(DispatchQueue::kMaxReentrantPerDrain) + 1);  // it goes on, bounded per frame
  // The entry still queued points at the local runs, so it must go before the test returns.
  MainThreadDispatcher::ClearQueue();
}

TEST_F(DispatcherTest, InactiveDispatcherKeepsItsEntries) {
  MainThreadDispatcher::Instance()->gameObject()->SetActive(false);
  MainThreadDispatcher::Enqueue([this] { out.push_back("held"); });
  Frames(2);
  EXPECT_TRUE(out.empty());
  MainThreadDispatcher::Instance()->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(out, Strings{"held"});
}

TEST_F(DispatcherTest, DestroyingTheHostMidDrainKeepsTheRestForTheNextHost) {
  // The first action destroys the object whose component is draining. The drain stops there, and
  // "later" stays in the static queue until a new host gets a frame.
  MainThreadDispatcher::Enqueue(
      [] { engine::Object::DestroyImmediate(MainThreadDispatcher::Instance()->gameObject()); });
  MainThreadDispatcher::Enqueue([this] { out.push_back("later"); });
  Frames(1);
  EXPECT_TRUE(out.empty());
  ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);  // a new one is made
  Frames(1);
  EXPECT_EQ(out, Strings{"later"});
}

}  // namespace
}  // namespace platformtest
