/*
 * Starts coroutine tasks on a component, steps the engine by frames of 0.25 s and checks when each
 * task resumes and what ends it. The coroutines report through pointers to locals of the test,
 * which the test reads between frames. A task runs up to its first wait inside StartCoroutine;
 * once a wait is over, the task stage of a frame resumes it, after Update and before pending
 * destroys apply. Stopping, deactivation, destruction and an uncaught exception each end a task.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Task;
using engine::Time;
using Strings = std::vector<std::string>;

struct Host : engine::Component {};

class TaskTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base resets the engine, so the host must be created after it or it would be lost with
    // the old scene.
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

Task Steps(std::vector<std::string>* out) {
  out->push_back("step 1");
  co_await engine::NextFrame{};
  out->push_back("step 2");
  co_await engine::NextFrame{};
  out->push_back("step 3");
}

TEST_F(TaskTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  Strings out;
  host->StartCoroutine(Steps(&out));
  EXPECT_EQ(out, Strings{"step 1"});
  Frames(1);
  EXPECT_EQ(out, (Strings{"step 1", "step 2"}));
  Frames(1);
  EXPECT_EQ(out, (Strings{"step 1", "step 2", "step 3"}));
  EXPECT_EQ(host->runningCoroutineCount(), 0);
}

Task WaitThen(float seconds, bool realtime, int* done) {
  if (realtime) {
    co_await engine::WaitForSecondsRealtime{seconds};
  } else {
    co_await engine::WaitForSeconds{seconds};
  }
  ++*done;
}

// Frames of 0.25 s; the table gives the frame count after which the task ends.
TEST_F(TaskTest, TimedWaitsUnderTimeScale) {
  struct Case {
    const char* name;
    float seconds;
    bool realtime;
    float timeScale;
    int framesToFinish;  // -1: never within 12 frames
  } cases[] = {
      {"scaled 1 s at scale 1", 1.0f, false, 1.0f, 4},         {"scaled 1 s at scale 2", 1.0f, false, 2.0f, 2},
      {"scaled at scale 0 never ends", 1.0f, false, 0.0f, -1}, {"realtime 1 s at scale 0", 1.0f, true, 0.0f, 4},
      {"realtime 1 s at scale 2", 1.0f, true, 2.0f, 4},        {"zero wait still lasts a frame", 0.0f, false, 1.0f, 1},
      {"negative wait counts as zero", -3.0f, false, 1.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scaled waits count 0.25 s times the scale per frame: at scale 2 a 1 s wait takes 2 frames.
    // Realtime waits ignore the scale, so 1 s takes 4 frames at scale 0 and at scale 2.
    Time::timeScale = c.timeScale;
    int done = 0;
    host->StartCoroutine(WaitThen(c.seconds, c.realtime, &done));
    int finishedAt = -1;
    for (int frame = 1; frame <= 12 && finishedAt < 0; ++frame) {
      Frames(1);
      if (done) finishedAt = frame;
    }
    EXPECT_EQ(finishedAt, c.framesToFinish);
    // At scale 0 the task is still waiting and points to this round's done, so it must be stopped
    // before the next round.
    host->StopAllCoroutines();
    Time::timeScale = 1.0f;
  }
}

TEST_F(TaskTest, ScaledWaitResumesWhenTimeScaleReturns) {
  int done = 0;
  host->StartCoroutine(WaitThen(0.5f, false, &done));
  Frames(1);  // 0.25 s of 0.5
  Time::timeScale = 0.0f;
  // These ten frames last 2.5 s but add nothing to the scaled wait; the 0.25 s already counted is
  // kept, so one more frame completes 0.5.
  Frames(10);
  EXPECT_EQ(done, 0);
  Time::timeScale = 1.0f;
  Frames(1);
  EXPECT_EQ(done, 1);
}

Task UntilFlag(const bool* flag, bool whileForm, int* done) {
  if (whileForm) {
    co_await engine::WaitWhile{[flag] { return !*flag; }};
  } else {
    co_await engine::WaitUntil{[flag] { return *flag; }};
  }
  ++*done;
}

TEST_F(TaskTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
  for (bool whileForm : {false, true}) {
    SCOPED_TRACE(whileForm ? "WaitWhile" : "WaitUntil");
    bool flag = false;
    int done = 0;
    host->StartCoroutine(UntilFlag(&flag, whileForm, &done));
    Frames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    EXPECT_EQ(done, 0);  // not before the next task stage
    Frames(1);
    EXPECT_EQ(done, 1);
  }
}

Task Inner(Strings* out) {
  out->push_back("inner start");
  co_await engine::NextFrame{};
  out->push_back("inner end");
}

Task Outer(Strings* out) {
  out->push_back("outer start");
  // Inner's first step runs within this step, with no frame between; when Inner ends, Outer goes
  // on in that same frame.
  co_await Inner(out);
  out->push_back("outer after inner");
  co_await engine::NextFrame{};
  out->push_back("outer end");
}

TEST_F(TaskTest, NestedTaskRunsInsideItsCaller) {
  Strings out;
  host->StartCoroutine(Outer(&out));
  EXPECT_EQ(out, (Strings{"outer start", "inner start"}));
  Frames(1);
  EXPECT_EQ(out, (Strings{"outer start", "inner start", "inner end", "outer after inner"}));
  Frames(1);
  EXPECT_EQ(out.back(), "outer end");
}

Task Failing(int* reached) {
  co_await engine::NextFrame{};
  throw std::runtime_error("task broke");
  ++*reached;
}

Task Catching(Strings* out) {
  try {
    int reached = 0;
    co_await Failing(&reached);
  } catch (const std::runtime_error& e) {
    out->push_back(std::string("caught ") + e.what());
  }
  // C++ forbids co_await inside a catch handler, so the wait stands after the block.
  co_await engine::NextFrame{};
  out->push_back("went on");
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTaskAndIsLogged) {
  engine::LogCapture log;
  int reached = 0;
  Strings other;
  host->StartCoroutine(Failing(&reached));
  host->StartCoroutine(Steps(&other));
  // Steps needs two frames after its start, so its three entries show that the failure in frame 1
  // left it running.
  Frames(3);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "task broke"), 1);
  EXPECT_EQ(other.size(), 3u);
  EXPECT_EQ(host->runningCoroutineCount(), 0);
}

TEST_F(TaskTest, NestedExceptionCanBeCaughtByTheCaller) {
  engine::LogCapture log;
  Strings out;
  host->StartCoroutine(Catching(&out));
  Frames(3);
  EXPECT_EQ(out, (Strings{"caught task broke", "went on"}));
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

Task Counter(int* count) {
  for (;;) {
    ++*count;
    co_await engine::NextFrame{};
  }
}

TEST_F(TaskTest, StopCoroutineStopsOnlyThatTask) {
  int a = 0, b = 0;
  engine::TaskHandle ha = host->StartCoroutine(Counter(&a));
  host->StartCoroutine(Counter(&b));
  Frames(2);
  host->StopCoroutine(ha);
  Frames(2);
  // Counter counts once at its start and once per frame: 1 + 2 before the stop, against 1 + 4 for
  // the other task.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
}

TEST_F(TaskTest, TaskDiesWithItsOwner) {
  int count = 0;
  host->StartCoroutine(Counter(&count));
  Frames(1);
  engine::Object::Destroy(host->gameObject());
  Frames(1);  // the task stage still runs before the destroy applies
  // Sampled after the frame that applies the destroy, because that frame still adds one to the
  // count.
  const int atDestroy = count;
  Frames(3);
  EXPECT_EQ(count, atDestroy);
  EXPECT_EQ(engine::TaskScheduler::Count(), 0);
}

TEST_F(TaskTest, DeactivationStopsTasksButDisablingDoesNot) {
  int a = 0;
  host->StartCoroutine(Counter(&a));
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(a, 3);
  host->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(host->runningCoroutineCount(), 0);
  host->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(a, 3);  // stopped tasks do not come back
}

TEST_F(TaskTest, StartOnInactiveObjectIsRefused) {
  engine::LogCapture log;
  host->gameObject()->SetActive(false);
  int a = 0;
  // Calling Counter only creates the task; a stays 0 because the refused start never runs its
  // body.
  EXPECT_FALSE(host->StartCoroutine(Counter(&a)).valid());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, engine::LogTag{"engine.coroutine.inactive_object"}), 1);
}

Task StopsItself(Host* host, int* after) {
  co_await engine::NextFrame{};
  // The task is running now, so the stop takes effect only when it reaches its next wait; the
  // increment below that wait never runs, leaving after at 1.
  host->StopAllCoroutines();
  ++*after;  // the current step completes
  co_await engine::NextFrame{};
  ++*after;
}

TEST_F(TaskTest, TaskStoppingItselfEndsAtItsNextWait) {
  int after = 0;
  host->StartCoroutine(StopsItself(host, &after));
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine::TaskScheduler::Count(), 0);
}

Task WaitFrames(int* done) {
  co_await engine::NextFrame{};
  ++*done;
}

// Starts a task from Update: its first wait ends in the next frame, not in
// this frame's task stage.
struct StartsInUpdate : engine::Component {
  int* done = nullptr;
  bool started = false;
  void Update() override {
    if (!started) {
      // Update runs every frame, so the flag keeps it to one task.
      started = true;
      StartCoroutine(WaitFrames(done));
    }
  }
};

TEST_F(TaskTest, TaskStartedInUpdateWaitsForTheNextFrame) {
  int done = 0;
  auto* s = GameObject::Create("s")->AddComponent<StartsInUpdate>();
  // Set before the first frame, since Update passes this pointer on to the task.
  s->done = &done;
  Frames(1);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace enginetest
