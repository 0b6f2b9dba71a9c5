#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/game_object.h"
#include "platform/main_thread_dispatcher.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using ringfall::platform::MainThreadDispatcher;

class DispatcherMtTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    MainThreadDispatcher::ClearQueue();
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
  }
};

// Producers enqueue while the main thread ticks; every action runs once, on
// the main thread, and each producer's actions run in its order.
TEST_F(DispatcherMtTest, ManyProducersWhileTheMainThreadDrains) {
  constexpr int kProducers = 4;
  constexpr int kEach = 2000;
  std::vector<std::vector<int>> seen(kProducers);  // written on the main thread only
  std::atomic<bool> offMainThread{false};
  const std::thread::id mainId = std::this_thread::get_id();
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        MainThreadDispatcher::Enqueue([&, p, i] {
          if (std::this_thread::get_id() != mainId) offMainThread = true;
          seen[p].push_back(i);
        });
      }
      ++finished;
    });
  }
  while (finished.load() < kProducers) Frames(1);
  for (auto& t : producers) t.join();
  Frames(1);
  EXPECT_FALSE(offMainThread.load());
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<size_t>(kEach)) << "producer " << p;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

// An action waits for a worker that enqueues meanwhile: the worker is not
// blocked by the drain, and its entry runs in the next frame.
TEST_F(DispatcherMtTest, EntryFromAnotherThreadDuringADrainRunsNextFrame) {
  std::vector<const char*> out;
  MainThreadDispatcher::Enqueue([&out] {
    out.push_back("drain 1");
    std::thread worker([&out] { MainThreadDispatcher::Enqueue([&out] { out.push_back("from worker"); }); });
    worker.join();
  });
  Frames(1);
  EXPECT_EQ(out, (std::vector<const char*>{"drain 1"}));
  Frames(1);
  EXPECT_EQ(out, (std::vector<const char*>{"drain 1", "from worker"}));
}

TEST_F(DispatcherMtTest, InstanceFromAWorkerReturnsTheHeldOneWithoutTouchingTheScene) {
  MainThreadDispatcher* held = MainThreadDispatcher::Instance();
  ASSERT_NE(held, nullptr);
  MainThreadDispatcher* seen = nullptr;
  std::thread worker([&] { seen = MainThreadDispatcher::Instance(); });
  worker.join();
  EXPECT_EQ(seen, held);
}

}  // namespace
}  // namespace platformtest
