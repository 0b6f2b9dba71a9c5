/*
 * Checks how sequences place child tweens, pauses and callbacks on one timeline, and how they own
 * their children. The fixture supplies one transform, a list for recording callbacks and Xs, which
 * samples x after each frame so that a whole path can be compared at once. Each test builds its
 * timeline first and then steps frames, because a sequence refuses additions once it has started.
 * The last tests play out whole effects, such as a panel popping in and out, and also cover
 * delayed calls and plain tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/tween/tweening.h"

namespace enginetest {
namespace {

using namespace engine;

class SequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    t = GameObject::Create("thing")->transform();
  }
  float X() const { return t->localPosition().x; }
  float Y() const { return t->localPosition().y; }
  // x after each 0.25 s frame.
  std::vector<float> Xs(int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      out.push_back(X());
    }
    return out;
  }
  Transform* t = nullptr;
  std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereTheLastEnded) {
  Sequence s = Tweens::NewSequence();
  s.Append(DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
  // This tween is built while x is still 0. Its start value must be read when its turn comes, at
  // 4, or it would run from 0 to 0 and the path would not fall through 3, 2 and 1.
  s.Append(DOLocalMoveX(t, 0.0f, 1.0f).SetEase(Ease::Linear));
  s.OnComplete([&] { calls.push_back("done"); });
  EXPECT_EQ(s.Duration(), 1.5f);
  EXPECT_EQ(Xs(6), (std::vector<float>{2, 4, 3, 2, 1, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalsAndCallbacksLandAtTheirTimes) {
  Sequence s = Tweens::NewSequence();
  s.AppendCallback([&] { calls.push_back("begin@" + std::to_string(Time::frameCount)); });
  s.Append(DOLocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  // Join starts together with the last appended tween, at 0, but runs until 1.0 s. The interval is
  // added after that longer end, so the total is 1.0 + 0.5 = 1.5 s.
  s.Join(DOLocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear));
  s.AppendInterval(0.5f);
  s.AppendCallback([&] { calls.push_back("end@" + std::to_string(Time::frameCount)); });
  // The time is absolute, so this callback fires second although it was added last. At 0.25 s a
  // frame, 0.5 s is frame 2 and 1.5 s is frame 6.
  s.InsertCallback(0.5f, [&] { calls.push_back("half@" + std::to_string(Time::frameCount)); });
  EXPECT_EQ(s.Duration(), 1.5f);
  Frames(1);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(Y(), 1.0f);
  Frames(3);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(Y(), 4.0f);
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin@1", "half@2", "end@6"}));
}

TEST_F(SequenceTest, PrependPutsATweenOrAPauseBeforeEverything) {
  Sequence s = Tweens::NewSequence();
  s.Append(DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
  s.Prepend(DOLocalMoveY(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  // Each prepend pushes the existing content later. The y move now runs from 0.25 to 0.75 s and
  // the x move from 0.75 to 1.25 s, so after three frames y is done and x has not left 0.
  s.PrependInterval(0.25f);
  EXPECT_EQ(s.Duration(), 1.25f);
  Frames(1);
  EXPECT_EQ(Y(), 0.0f);
  Frames(2);
  EXPECT_EQ(Y(), 2.0f);
  EXPECT_EQ(X(), 0.0f);
  Frames(2);
  EXPECT_EQ(X(), 4.0f);
}

TEST_F(SequenceTest, LoopsRewindTheChildrenOrRunThemBackwards) {
  Sequence restart = Tweens::NewSequence();
  restart.Append(DOLocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  restart.Append(DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
  restart.AppendCallback([&] { calls.push_back("lap"); });
  restart.SetLoops(2);
  // Exactly at a loop's end the next loop has begun (as for single tweens).
  EXPECT_EQ(Xs(8), (std::vector<float>{1, 2, 3, 0, 1, 2, 3, 4}));
  // The callback sits exactly on the loop's end and must still fire once per loop, even though x
  // already shows the next loop's start in that frame.
  EXPECT_EQ(calls.size(), 2u);

  // The first sequence left x at 4; the second needs to begin from 0.
  t->SetLocalPosition({});
  Sequence yoyo = Tweens::NewSequence();
  yoyo.Append(DOLocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  yoyo.Append(DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
  // On the way back the children run in reverse order from the start values they took going
  // forward: the second from 4 to 2, then the first from 2 to 0.
  yoyo.SetLoops(2, LoopType::Yoyo);
  EXPECT_EQ(Xs(8), (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 0}));
}

TEST_F(SequenceTest, SequencesNestAndChildrenKeepTheirOwnLoopsAndDelays) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(DOLocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo));
  Sequence outer = Tweens::NewSequence();
  outer.Append(inner);
  outer.Append(DOLocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f));
  // The inner part takes 2 * 0.25 = 0.5 s and the second child 0.25 s of delay plus 0.5 s of
  // movement. The third sample is 0 because it falls at the end of that delay.
  EXPECT_EQ(outer.Duration(), 1.25f);
  EXPECT_EQ(Xs(5), (std::vector<float>{1, 0, 0, 1.5f, 3}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, AChildOnADestroyedObjectIsSkippedAndTheRestPlays) {
  Transform* doomed = GameObject::Create("doomed")->transform();
  Sequence s = Tweens::NewSequence();
  s.Append(DOLocalMoveX(doomed, 8.0f, 0.5f));
  s.Join(DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
  s.AppendCallback([&] { calls.push_back("end"); });
  Frames(1);
  // The first child loses its target halfway. Its slot in the timeline stays, so the joined tween
  // and the callback still finish at 0.5 s.
  Object::DestroyImmediate(doomed->gameObject());
  Frames(1);
  EXPECT_EQ(X(), 4.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, ChildrenAreTheSequencesAndCannotBeMisused) {
  LogCapture log;
  Tween running = DOLocalMoveY(t, 1.0f, 1.0f);
  Frames(1);
  Tween child = DOLocalMoveX(t, 1.0f, 1.0f);
  Sequence s = Tweens::NewSequence();
  s.Append(running);  // has run already: refused
  s.Append(child);
  s.Append(child);  // already in a sequence: refused
  s.Append(s);      // itself: refused
  // The three refused calls add no time, which leaves the 1 s of the one accepted child.
  EXPECT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(child.IsNested());
  // The call has no effect beyond a warning, because a nested tween ends with its sequence.
  child.Kill();  // the sequence controls it
  EXPECT_TRUE(child.IsActive());
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.tween.sequence_refused"}), 3);
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.tween.controlled_by_sequence"}), 1);
  Frames(1);
  s.AppendInterval(1.0f);  // started: refused
  EXPECT_EQ(s.Duration(), 1.0f);
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.tween.sequence_locked"}), 1);
  // Killing the sequence kills its children.
  s.Kill();
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, APopInThenPopOutPanel) {
  GameObject* panel = t->gameObject();
  panel->SetActive(false);
  // Pop-in: show, scale from half to full size in 0.5 s with a back-out overshoot.
  panel->SetActive(true);
  t->SetLocalScale({0.5f, 0.5f, 0.5f});
  float peak = 0.0f;
  DOScale(t, 1.0f, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] { peak = std::max(peak, t->localScale().x); });
  // Eight steps of 1/16 s add up to exactly 0.5 s, and they are fine enough to catch a sample
  // above full size.
  for (int i = 0; i < 8; ++i) Frames(1, 1.0f / 16.0f);
  EXPECT_EQ(t->localScale().x, 1.0f);
  EXPECT_GT(peak, 1.0f);
  // Pop-out: to a tenth in 0.2 s with a back-in ease, then hide.
  DOScale(t, 0.1f, 0.2f).SetEase(Ease::InBack).OnComplete([panel] { panel->SetActive(false); });
  // Three steps make 0.1875 s, just short of 0.2 s, so the panel must still be shown. The fourth
  // passes the end, completes the tween and hides it.
  for (int i = 0; i < 3; ++i) Frames(1, 1.0f / 16.0f);
  EXPECT_TRUE(panel->activeSelf());
  Frames(1, 1.0f / 16.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(t->localScale().x, 0.1f);
}

TEST_F(SequenceTest, TheReminderFlightDownWaitAndOntoTheButton) {
  Transform* button = GameObject::Create("getAD")->transform();
  button->SetLocalPosition({300, -600, 0});
  t->SetLocalPosition({0, 452, 0});
  t->SetLocalScale({1, 1, 1});
  bool running = true;
  Sequence s = Tweens::NewSequence();
  s.Append(DOLocalMoveY(t, 452.0f - 200.0f, 0.5f).SetEase(Ease::Linear));
  s.AppendInterval(0.5f);
  s.Append(DOScale(t, 0.3f, 0.5f).SetEase(Ease::Linear));
  s.Join(DOLocalMove(t, button->localPosition(), 0.5f).SetEase(Ease::Linear));
  s.OnComplete([&] {
    t->gameObject()->SetActive(false);
    running = false;
  });
  Frames(2);
  EXPECT_EQ(Y(), 252.0f);
  Frames(2);
  EXPECT_EQ(Y(), 252.0f);
  // Halfway through the last leg, at 1.25 s, the scale is (1 + 0.3) / 2 = 0.65 and the position
  // lies midway between (0, 252) and (300, -600), so y is -174.
  Frames(1);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.65f);
  EXPECT_FLOAT_EQ(X(), 150.0f);
  EXPECT_FLOAT_EQ(Y(), (252.0f - 600.0f) / 2.0f);
  Frames(1);
  EXPECT_EQ(t->localPosition(), button->localPosition());
  EXPECT_FALSE(running);
  EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(SequenceTest, ADelayedCallFiresOnceAfterItsDelay) {
  int fired = 0;
  Tweens::DelayedCall(0.5f, [&] { ++fired; });
  // The last argument selects unscaled time, so this call fires during the pause. Adding 10
  // instead of 1 shows in the total which of the two has fired.
  Tweens::DelayedCall(
      0.5f, [&] { fired += 10; }, true);
  Time::timeScale = 0.0f;
  Frames(2);
  EXPECT_EQ(fired, 10);
  Time::timeScale = 1.0f;
  // The scaled call has gained no time while paused and needs two full frames from here; after one
  // it must still wait.
  Frames(1);
  EXPECT_EQ(fired, 10);
  Frames(1);
  EXPECT_EQ(fired, 11);
  Frames(4);
  EXPECT_EQ(fired, 11);
}

TEST_F(SequenceTest, ATipMovementRewoundAndStartedAgain) {
  // A second tip: the running movement goes back to its start, then a new one runs.
  Tween move = DOLocalMoveY(t, 480.0f, 2.0f).SetEase(Ease::Linear);
  // The tween exists already but has not started, so it takes -384 as its start value, and Rewind
  // below returns there.
  t->SetLocalPosition({0, -384, 0});
  Frames(2);
  EXPECT_GT(Y(), -384.0f);
  move.Rewind();
  EXPECT_EQ(Y(), -384.0f);
  // Ends the old movement before a new one takes the same axis; the new one covers its 2 s in
  // eight frames.
  move.Kill();
  DOLocalMoveY(t, 480.0f, 2.0f).SetEase(Ease::Linear);
  Frames(8);
  EXPECT_EQ(Y(), 480.0f);
}

}  // namespace
}  // namespace enginetest
