/*
 * Checks tweens by what can be observed from outside: values on transforms and widgets, the state
 * of the handle, callback counts and log entries. The curve tests call EaseValue directly, while
 * the others share a fixture that makes one object, start a tween on it, step the engine with
 * Frames and compare the value reached. A plain Frames step lasts 0.25 s, so a linear tween of 1 s
 * moves in quarters that floats hold exactly, which is why many checks can use EXPECT_EQ. A new
 * tween waits for the next frame to move its target, with From as the exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/tween/tweening.h"
#include "engine/ui/ui.h"

namespace enginetest {
namespace {

using namespace engine;

struct EaseCase {
  Ease ease;
  float t, expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The expected values come from the closed form of the curves. InOutQuad at 0.25 is 2 * 0.25^2 =
// 0.125, and at 0.75 it mirrors that to 1 - 0.125 = 0.875. The back curves leave the 0 to 1 range
// on purpose, so a clamp on the result would fail here.
TEST_P(EaseTest, MapsProgressAsTheCurveSays) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InSine, 1.0f / 3.0f, 1.0f - std::cos(3.14159265f / 6.0f)},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f}));

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enumerators by number up to InOutBounce, so a curve added after that one is not
  // covered until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    // The ends are compared exactly, not nearly: a tween must land on its end value without a
    // rounding residue.
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f) << e;
    // 0/0 gives NaN, which has to count as no progress; otherwise it would spread into the
    // target's position or scale.
    EXPECT_EQ(EaseValue(ease, 0.0f / 0.0f), 0.0f) << e;
    // Inside the range only finiteness is required, because some curves overshoot.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(EaseValue(ease, t))) << e << " " << t;
  }
}

class TweenTest : public EngineTest {
 protected:
  // The base SetUp runs before the object is created, so the object belongs to the engine state
  // prepared for this test.
  void SetUp() override {
    EngineTest::SetUp();
    go = GameObject::Create("thing");
    t = go->transform();
  }
  GameObject* go = nullptr;
  Transform* t = nullptr;
};

// From 1 to 3 over 1 s is 0.5 per frame: 1.5 after one frame and 2.5 after three. The fourth frame
// reaches the end and the fifth finds the tween already dead, so the value stays at 3.
TEST_F(TweenTest, MovesFromTheCurrentValueToTheEndOnTheEngineClock) {
  t->SetLocalScale({1, 1, 1});
  Tween tw = DOScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(t->localScale().x, 1.0f);
  Frames(1);
  EXPECT_EQ(t->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  Frames(2);
  EXPECT_EQ(t->localScale().y, 2.5f);
  EXPECT_FLOAT_EQ(tw.Elapsed(), 0.75f);
  Frames(2);
  EXPECT_EQ(t->localScale().z, 3.0f);
  EXPECT_FALSE(tw.IsActive());
}

// No ease is set here. OutQuad at half time is 1 - 0.5^2 = 0.75, which gives 75; a linear default
// would give 50.
TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  DOLocalMoveX(t, 100.0f, 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(t->localPosition().x, 75.0f);
}

TEST_F(TweenTest, AfterTheDelayTheStartValueIsTakenAsItIsThen) {
  std::vector<std::string> calls;
  DOLocalMoveY(t, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnStart([&] { calls.push_back("start"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  Frames(1);
  // The position changes while the delay still runs. The start value must be read when the delay
  // ends, so the tween runs from 6 to 10 and stands at 8 after half its time; a start value read
  // at creation would give 5.
  t->SetLocalPosition({0, 6, 0});
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  EXPECT_EQ(t->localPosition().y, 6.0f);
  Frames(2);
  EXPECT_EQ(t->localPosition().y, 8.0f);
  Frames(2);
  EXPECT_EQ(t->localPosition().y, 10.0f);
  // Completion comes before the kill, which follows by itself because the tween was not told to
  // stay alive.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
  // Extra frames show that the callbacks do not fire again on a finished tween.
  Frames(4);
  EXPECT_EQ(calls.size(), 3u);
}

struct LoopCase {
  LoopType type;
  int loops;
  std::vector<float> values;  // x after each 0.25 s frame, over a 0 -> 4 tween of 0.5 s
};

// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second
// ::testing::Test base beside the one from TweenTest.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRestartRunBackOrGoOn) {
  const LoopCase c = GetParam();
  int steps = 0;
  Tween tw = DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
    ++steps;
  });
  std::vector<float> got;
  for (size_t i = 0; i < c.values.size(); ++i) {
    Frames(1);
    got.push_back(t->localPosition().x);
  }
  EXPECT_EQ(got, c.values);
  // A finite case lists two frames per loop, so the last value is also the end of the tween. The
  // endless case stays active and has counted one step per two frames, 8 / 2 = 4.
  if (c.loops > 0) {
    EXPECT_EQ(steps, c.loops);
    EXPECT_FALSE(tw.IsActive());
  } else {
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(steps, static_cast<int>(c.values.size()) / 2);
  }
}

// The frame that lands exactly on a loop's end already shows the next loop's start, so Restart
// reads 0 at 0.5 s and reaches 4 only after its last loop. Yoyo turns round at that point and
// still reads 4. Incremental starts each loop where the previous one ended, 4 higher. A count of
// -1 repeats without end.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, {2, 0, 2, 0, 2, 4}},
                                           LoopCase{LoopType::Yoyo, 3, {2, 4, 2, 0, 2, 4}},
                                           LoopCase{LoopType::Incremental, 3, {2, 4, 6, 8, 10, 12}},
                                           LoopCase{LoopType::Yoyo, -1, {2, 4, 2, 0, 2, 4, 2, 0}}));

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  int completes = 0;
  Tween a = DOLocalMoveX(t, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Frames(1);
  // A plain kill leaves x at 2, a quarter of the way to 8, and does not count as completion.
  a.Kill();
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 2.0f);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // a dead handle ignores calls
  EXPECT_EQ(completes, 0);

  Tween b = DOLocalMoveY(t, 5.0f, 1.0f).OnComplete([&] { ++completes; });
  // No frame has run yet, so completing on kill has to write the end value and call OnComplete by
  // itself.
  b.Kill(true);
  EXPECT_EQ(t->localPosition().y, 5.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, ATweenOnADestroyedObjectDiesSilently) {
  Image* image = GameObject::Create("img")->AddComponent<Image>();
  int calls = 0;
  Tween fade = DOFade(image, 0.0f, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  Tween move = DOLocalMoveX(t, 1.0f, 1.0f).OnComplete([&] { ++calls; });
  // Only the fade has an OnUpdate, so this frame brings the count to 1. The eight frames after the
  // destruction outlast both durations, and any late update or completion would raise it.
  Frames(1);
  EXPECT_EQ(calls, 1);
  Object::DestroyImmediate(image->gameObject());
  Object::DestroyImmediate(go);
  Frames(8);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsLink) {
  GameObject* owner = GameObject::Create("owner");
  float value = 0.0f;
  int completes = 0;
  // The tween works through a getter and a setter and has no object of its own to watch, so
  // SetLink is what ties its life to the owner.
  Tween tw = DOValue([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetLink(owner)
                 .OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(value, 2.5f);
  // A deferred destroy: the owner lives to the end of the next frame, so the
  // tween moves once more and then stops.
  Object::Destroy(owner);
  Frames(4);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  Time::timeScale = 0.0f;
  DOLocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
  DOLocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  // With the time scale at 0 the x tween gets no time, while y, set to unscaled time, covers 0.5 s
  // and reaches 2.
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 0.0f);
  EXPECT_EQ(t->localPosition().y, 2.0f);
  Time::timeScale = 0.5f;
  // At half speed two frames give 2 * 0.125 = 0.25 s of scaled time, so x moves a quarter of the
  // way, to 1.
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 1.0f);
}

// Starts one tween from inside Update. The flag keeps later frames from starting another, which
// would take over the same axis.
struct Starter : Component {
  Transform* target = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    DOLocalMoveX(target, 4.0f, 1.0f).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingTheNextFrame) {
  GameObject::Create("starter")->AddComponent<Starter>()->target = t;
  Frames(1);
  // The tween is created in this frame's Update but must not use the frame's time, so x is still 0
  // and the first quarter comes a frame later.
  EXPECT_EQ(t->localPosition().x, 0.0f);
  Frames(1);
  EXPECT_EQ(t->localPosition().x, 1.0f);
}

TEST_F(TweenTest, PauseRewindRestartAndGotoControlThePlayHead) {
  // Without SetAutoKill(false) the handle would die on completion, and the later Restart would
  // have nothing to act on.
  Tween tw = DOLocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(1);
  tw.Pause();
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 1.0f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();
  Frames(1);
  EXPECT_EQ(t->localPosition().x, 2.0f);
  // Rewind puts the start value back at once and also stops the play head, so the next frame
  // leaves x at 0.
  tw.Rewind();
  EXPECT_EQ(t->localPosition().x, 0.0f);
  Frames(1);
  EXPECT_EQ(t->localPosition().x, 0.0f);
  // Goto takes seconds and applies the value without a frame: 0.75 s of 1 s gives 3.
  tw.Goto(0.75f);
  EXPECT_EQ(t->localPosition().x, 3.0f);
  tw.Restart();
  Frames(4);
  EXPECT_EQ(t->localPosition().x, 4.0f);
  // Not killed on completion: it can run again.
  EXPECT_TRUE(tw.IsComplete());
  tw.Restart();
  Frames(2);
  EXPECT_EQ(t->localPosition().x, 2.0f);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
  t->SetLocalPosition({10, 0, 0});
  // The end value is an offset here, so x goes from 10 to 15 and not to 5.
  DOLocalMoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
  Frames(4);
  EXPECT_EQ(t->localPosition().x, 15.0f);
  t->SetLocalScale({1, 1, 1});
  // From swaps the ends: the given 0 becomes the start and the current scale of 1 becomes the
  // goal.
  DOScale(t, 0.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(t->localScale().x, 0.0f);  // the given value applies at once
  Frames(2);
  EXPECT_EQ(t->localScale().x, 0.5f);
  Frames(2);
  EXPECT_EQ(t->localScale().x, 1.0f);
}

TEST_F(TweenTest, RotationsTurnTheShortWayUnlessToldOtherwise) {
  t->SetLocalEulerAngles({0, 0, 350});
  // The short way from 350 to 10 is +20 degrees through 360, so half time reads about 0. Plain
  // interpolation of the numbers would pass through 180.
  DOLocalRotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(t->localEulerAngles().z, 0.0f, 1e-3f);
  Frames(2);
  EXPECT_NEAR(t->localEulerAngles().z, 10.0f, 1e-3f);
  t->SetLocalEulerAngles({0, 0, 0});
  float turned = 0.0f;
  // FastBeyond360 keeps the full turn, which the short way would reduce to nothing. A quarter of
  // -360 is -90, read back as 270.
  DORotate(t, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
    turned = t->eulerAngles().z;
  });
  Frames(1);
  EXPECT_NEAR(turned, 270.0f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(turned, 180.0f, 1e-3f);
}

TEST_F(TweenTest, WidgetShortcutsFadeColourAndFill) {
  Image* image = GameObject::Create("img")->AddComponent<Image>();
  Text* label = GameObject::Create("label")->AddComponent<Text>();
  CanvasGroup* group = image->gameObject()->AddComponent<CanvasGroup>();
  DOFade(label, 0.0f, 1.0f).SetEase(Ease::Linear);
  DOColor(image, Color(0, 0, 0, 0), 1.0f).SetEase(Ease::Linear);
  DOFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  image->SetFillAmount(0.0f);
  // The end value is clamped to 1 before interpolation, so half time gives 0.5. Clamping only the
  // result would turn 1.5 into 1.
  DOFillAmount(image, 3.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(image->color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Fading a label changes its alpha alone, whereas DOColor above moves all four channels.
  EXPECT_EQ(label->color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(group->alpha, 0.75f);
  EXPECT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(TweenTest, AMissingTargetGivesAnInactiveTween) {
  LogCapture log;
  // The chained setters must accept the inactive handle, so callers need no null check of their
  // own. One warning is logged for the missing target, and the later Kill adds none.
  Tween tw = DOScale(nullptr, 1.0f, 1.0f).SetEase(Ease::OutBack).OnComplete([] {});
  EXPECT_FALSE(tw.IsActive());
  tw.Kill(true);
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.tween.no_target"}), 1);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  Transform* other = GameObject::Create("other")->transform();
  Tween a = DOLocalMoveX(t, 1.0f, 1.0f);
  Tween b = DOScale(t, 2.0f, 1.0f);
  Tween c = DOLocalMoveX(other, 1.0f, 1.0f);
  EXPECT_EQ(Tweens::activeCount(), 3);
  // Kill by target returns how many tweens it ended: the move and the scale on t, but not the move
  // on the other transform.
  EXPECT_EQ(Tweens::Kill(t), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  int completes = 0;
  // A callback can still be attached to a live tween, and KillAll(true) then calls it and writes
  // the end value.
  c.OnComplete([&] { ++completes; });
  Tweens::KillAll(true);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(other->localPosition().x, 1.0f);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, AnEngineResetDropsEveryTweenWithoutCallbacks) {
  int calls = 0;
  Tween tw = DOLocalMoveX(t, 1.0f, 1.0f).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
  // A reset is not a kill: neither OnKill nor OnComplete may run, during it or in the frames that
  // follow.
  Engine::Reset();
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(Tweens::activeCount(), 0);
  Frames(8);
  EXPECT_EQ(calls, 0);
  // And tweens work in the new run.
  Transform* fresh = GameObject::Create("fresh")->transform();
  DOLocalMoveX(fresh, 1.0f, 0.25f);
  Frames(1);
  EXPECT_EQ(fresh->localPosition().x, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensAndMayThrow) {
  LogCapture log;
  Tween second;
  DOLocalMoveX(t, 1.0f, 0.25f).OnComplete([&] {
    // The new tween is stored before the throw, so the test can see that it survives the
    // exception. It was made during a frame and therefore moves in the next one.
    second = DOLocalMoveY(t, 1.0f, 0.25f).SetEase(Ease::Linear);
    throw std::runtime_error("callback failed");
  });
  Tween self;
  // The handle is declared first and assigned afterwards, so the lambda can capture it by
  // reference. By the time a frame runs the callback, it refers to this tween.
  self = DOScale(t, 2.0f, 1.0f).OnUpdate([&] { self.Kill(); });
  Frames(1);
  EXPECT_EQ(log.Count(LogType::Exception, "callback failed"), 1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(second.IsActive());
  Frames(1);
  EXPECT_EQ(t->localPosition().y, 1.0f);
}

TEST_F(TweenTest, TimingCannotChangeOnceATweenRuns) {
  Tween tw = DOLocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
  Frames(1);
  LogCapture log;
  // Both setters are refused with a warning each and the old timing stays: three more frames
  // complete the original 1 s.
  tw.SetDelay(5.0f).SetLoops(3);
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.tween.too_late"}), 2);
  Frames(3);
  EXPECT_FALSE(tw.IsActive());
}

}  // namespace
}  // namespace enginetest
