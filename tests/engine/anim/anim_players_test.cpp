/*
 * Tests animation from the bottom up: curves and gradients, clips that write curves onto a tree of
 * objects, and the two components that play clips, Animator by state and Animation by clip name.
 * The scene tests advance time with Frames, whose default step is a quarter of a second, so
 * expected times are multiples of 0.25. Most positions come from one linear clip that moves x from
 * 0 to 10, which lets x show how far play has got.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/anim/anim.h"
#include "engine/core/log_capture.h"
#include "engine/ui/ui.h"

namespace enginetest {
namespace {

using namespace engine;

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time, expected;
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  const CurveCase& c = GetParam();
  // The tolerance leaves room for float rounding in the curve arithmetic.
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// The fields are time, value, in tangent and out tangent. The infinite tangents on the facing
// sides of the two keys turn the segment into a step: the value stays 1 up to the second key and
// then jumps to 5.
const Keyframe kStep0{0, 1, 0, std::numeric_limits<float>::infinity()};
const Keyframe kStep1{1, 5, std::numeric_limits<float>::infinity(), 0};

// Linear from (0,0) to (2,10) gives 2.5 at 0.5. The eased curve follows 3t² - 2t³, so 0.1 gives
// 0.03 - 0.002 = 0.028. Times outside the keys take the nearest key's value, a time that is not a
// number takes the first key's, and a curve without keys gives 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveTest,
    ::testing::Values(CurveCase{"linear", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
                      CurveCase{"linear end", AnimationCurve::Linear(0, 0, 2, 10), 2.0f, 10.0f},
                      CurveCase{"before the first key", AnimationCurve::Linear(1, 3, 2, 10), -5.0f, 3.0f},
                      CurveCase{"after the last key", AnimationCurve::Linear(1, 3, 2, 10), 9.0f, 10.0f},
                      CurveCase{"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
                      CurveCase{"ease in-out starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
                      CurveCase{"step", AnimationCurve({kStep0, kStep1}), 0.99f, 1.0f},
                      CurveCase{"no keys", AnimationCurve(), 0.5f, 0.0f},
                      CurveCase{"one key", AnimationCurve({{3, 7, 0, 0}}), 0.0f, 7.0f},
                      CurveCase{"not a number", AnimationCurve::Linear(0, 4, 1, 8), 0.0f / 0.0f, 4.0f},
                      CurveCase{"smooth through a point", AnimationCurve::Smooth({{0, 0}, {1, 1.2f}, {2, 1}}), 1.0f,
                                1.2f}));

TEST(CurveKeys, KeysSortAndDuplicatesOrBrokenKeysAreRefused) {
  AnimationCurve c({{2, 20, 0, 0}, {1, 10, 0, 0}});
  EXPECT_EQ(c.keys()[0].time, 1.0f);
  // A second key at an occupied time is refused with -1 and the stored one stays. The length of 3
  // below confirms that neither refused key was kept.
  EXPECT_EQ(c.AddKey({1, 99, 0, 0}), -1);
  EXPECT_EQ(c.AddKey({0.0f / 0.0f, 1, 0, 0}), -1);
  // AddKey returns the index in time order: 1.5 falls between 1 and 2, so it is 1.
  EXPECT_EQ(c.AddKey({1.5f, 15, 0, 0}), 1);
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c.endTime(), 2.0f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysApart) {
  Gradient g = Gradient::TwoColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
  EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.0f / 0.0f), Color(1, 0, 0, 1));
  // The colour keys are given out of order and there are no alpha keys. At 0.5, halfway between
  // white at 0.25 and green at 0.75, the blend is (0.5, 1, 0.5), and alpha falls back to 1.
  g.SetKeys({{Color(0, 1, 0), 0.75f}, {Color(1, 1, 1), 0.25f}}, {});
  EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 1, 0.5f, 1));
  g.mode = Gradient::Mode::Fixed;
  // Fixed mode does not blend; at 0.5 it takes the key that comes next, green at 0.75.
  EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0, 1));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

// Gives each test a root with one child named "glow". Curve paths are relative to the root: an
// empty path is the root itself and "glow" is the child.
class AnimTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("skin");
    child = GameObject::Create("glow", root->transform());
  }
  // A clip of `length` seconds moving x from 0 to 10.
  static std::shared_ptr<AnimationClip> Move(const std::string& name, float length, WrapMode mode = WrapMode::Once) {
    // The curve is linear over the whole clip, so x is 10 times the played fraction: 0.25 s into a
    // 0.5 s clip gives 5.
    auto clip = std::make_shared<AnimationClip>(name, length, mode);
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, length, 10));
    return clip;
  }
  float X() const { return root->transform()->localPosition().x; }

  GameObject* root = nullptr;
  GameObject* child = nullptr;
};

TEST_F(AnimTest, AClipWritesEveryCurveItCanFindAndSkipsTheRest) {
  AnimationClip clip("appear", 1.0f);
  clip.SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 0, 1, 2));
  clip.SetCurve("glow", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
  // The flat tangents ease this curve, so at 0.25 it has only reached about 0.16, which counts as
  // inactive; at 1 it counts as active.
  clip.SetCurve("glow", AnimatedProperty::ActiveSelf, AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
  // No object has this path. The curve must be passed over without disturbing the others.
  clip.SetCurve("missing/child", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 5));
  Image* image = child->AddComponent<Image>();
  clip.SetCurve("glow", AnimatedProperty::GraphicAlpha, AnimationCurve::Linear(0, 1, 2, 0));
  // The clip was created with 1 second, but the alpha curve's last key at 2 extends it. This is
  // also why alpha is 0.5 at 1 second.
  EXPECT_EQ(clip.length(), 2.0f);
  clip.SampleAnimation(*root, 0.25f);
  EXPECT_EQ(root->transform()->localScale().y, 0.5f);
  EXPECT_NEAR(child->transform()->localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_FALSE(child->activeSelf());
  clip.SampleAnimation(*root, 1.0f);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(image->color.a, 0.5f);
}

TEST_F(AnimTest, TheAnimatorPlaysStatesByNameAndReportsTheCurrentOne) {
  auto controller = std::make_shared<AnimatorController>("ball");
  // The state added first is the default and starts as soon as the controller is set.
  controller->AddState("stand", Move("stand", 1.0f, WrapMode::Loop));
  controller->AddState("dash", Move("dash", 0.5f));
  controller->AddState("die", Move("die", 1.0f));
  Animator* animator = root->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("stand"));
  EXPECT_TRUE(info.IsName("Base Layer.stand"));
  EXPECT_FALSE(info.IsName("dash"));
  Frames(5);  // 1.25 s of a looping second
  info = animator->GetCurrentAnimatorStateInfo(0);
  // The normalized time keeps counting whole loops, while the position uses only the fraction:
  // 0.25 of the way gives 2.5.
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.25f);
  EXPECT_FLOAT_EQ(X(), 2.5f);

  animator->Play("Base Layer.dash");
  EXPECT_EQ(X(), 0.0f);  // the first frame is written at once
  Frames(1);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  Frames(3);
  // A finished clip that does not loop holds its last frame; the time counts on.
  info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("dash"));
  // Four frames are 1 second of a half-second clip, hence 2.0.
  EXPECT_FLOAT_EQ(info.normalizedTime, 2.0f);
  EXPECT_EQ(X(), 10.0f);

  // The last argument is a starting point as a fraction of the clip, so x is at once 5.
  animator->Play("die", -1, 0.5f);
  EXPECT_EQ(X(), 5.0f);
  LogCapture log;
  animator->Play("fly");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(1).valid);
  // One warning for the unknown state and one for layer 1, which does not exist. The failed Play
  // leaves "die" running.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  EXPECT_TRUE(animator->HasState(0, "stand"));
  EXPECT_FALSE(animator->HasState(0, "fly"));
}

TEST_F(AnimTest, AStateWithANextStateMovesOnWhenItsClipEnds) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorState& appear = controller->AddState("appear", Move("appear", 0.5f));
  appear.next = "stand";
  controller->AddState("stand", Move("stand", 1.0f, WrapMode::Loop));
  Animator* animator = root->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // The first frame reaches half of the clip. The second ends it exactly, so the next state begins
  // at time 0.
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("appear"));
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimTest, ADisabledAnimatorStandsStillAndASwappedControllerStartsAfresh) {
  auto first = std::make_shared<AnimatorController>();
  first->AddState("stand", Move("stand", 1.0f, WrapMode::Loop));
  Animator* animator = root->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(first);
  Frames(1);
  animator->SetEnabled(false);
  Frames(2);
  // The two frames while disabled do not count. After enabling, play goes on from 0.25 and is not
  // restarted.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  auto skin = std::make_shared<AnimatorController>("bat");
  skin->AddState("fly", Move("fly", 2.0f, WrapMode::Loop));
  skin->AddState("stand", Move("stand", 2.0f, WrapMode::Loop));
  // Needed because "fly" was added first and would otherwise be the default.
  skin->SetDefaultState("stand");
  animator->SetRuntimeAnimatorController(skin);
  EXPECT_EQ(animator->runtimeAnimatorController(), skin);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  // Both controllers have a state called "stand", yet its time is not carried over from the old
  // one.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  animator->SetRuntimeAnimatorController(nullptr);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).valid);
  Frames(1);  // and nothing breaks without one
}

TEST_F(AnimTest, EventsFireOnceAsPlayPassesThem) {
  auto clip = Move("jump", 1.0f, WrapMode::Loop);
  std::vector<std::string> fired;
  clip->AddEvent(0.0f, "start");
  clip->AddEvent(0.5f, "peak", [&] { fired.push_back("peak callback"); });
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("jump", clip);
  Animator* animator = root->AddComponent<Animator>();
  // Added before the controller is set, so the event at time 0 cannot be missed.
  animator->onEvent.AddListener([&](const std::string& name) { fired.push_back(name); });
  animator->SetRuntimeAnimatorController(controller);
  Frames(2);
  // The event's own callback runs before the shared listener hears its name.
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "peak callback", "peak"}));
  Frames(2);  // round to 1.0: the next loop's start
  EXPECT_EQ(fired.back(), "start");
  fired.clear();
  Frames(1, 3.0f);  // a long frame passes three loops' worth
  // The frame runs from 1.0 to 4.0. It passes three peaks, each adding a callback entry and a
  // name, and the starts at 2, 3 and 4: 3 x 2 + 3 = 9.
  EXPECT_EQ(fired.size(), 9u);
}

TEST_F(AnimTest, AnimatorsFollowTheTimeScaleUnlessUnscaled) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("stand", Move("stand", 1.0f, WrapMode::Loop));
  Animator* scaled = root->AddComponent<Animator>();
  scaled->SetRuntimeAnimatorController(controller);
  Animator* unscaled = child->AddComponent<Animator>();
  unscaled->unscaledTime = true;
  unscaled->SetRuntimeAnimatorController(controller);
  // A scale of 0 stops scaled time while the frames still carry real time, so only the unscaled
  // animator moves, by two quarter seconds.
  Time::timeScale = 0.0f;
  Frames(2);
  EXPECT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimTest, AClipPlayedOnceEndsOnItsLastFrameWithItsTimeBackAtZero) {
  Animation* anim = root->AddComponent<Animation>();
  // Keeps the component from starting a clip by itself, so only the Play calls below count.
  anim->playAutomatically = false;
  anim->AddClip(Move("popup", 0.5f));
  anim->AddClip(Move("spin", 1.0f, WrapMode::Loop));
  ASSERT_TRUE(anim->Play("spin"));
  Frames(1);
  ASSERT_TRUE(anim->Play("popup", Animation::PlayMode::StopAll));
  EXPECT_FALSE(anim->IsPlaying("spin"));
  // StopAll also rewinds the clip it stops, which had played for a quarter second.
  EXPECT_EQ((*anim)["spin"]->time, 0.0f);
  // The watcher of a popup: once started, it is done when the time reaches the end or is back at 0.
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    seen.push_back((*anim)["popup"]->normalizedTime());
  }
  // The first frame is half of the clip. The second reaches the end, where play stops and the time
  // returns to 0, so code that waits for the end cannot rely on seeing 1.0.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f, 0.0f}));
  EXPECT_FALSE(anim->isPlaying());
  // Only the time is rewound; the object keeps the pose of the last frame.
  EXPECT_EQ(X(), 10.0f);
  EXPECT_EQ((*anim)["nothing"], nullptr);
  LogCapture log;
  EXPECT_FALSE(anim->Play("nothing"));
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.anim.no_clip"}), 1);
}

TEST_F(AnimTest, ClampForeverHoldsTheEndAndLoopsGoOn) {
  Animation* anim = root->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Move("hold", 0.5f, WrapMode::ClampForever));
  anim->Play("hold");
  Frames(4);
  EXPECT_TRUE(anim->IsPlaying("hold"));
  // Unlike a clip played once, this one still counts as playing after its end: 1 second of a
  // half-second clip gives 2.0 while x stays at 10.
  EXPECT_EQ((*anim)["hold"]->normalizedTime(), 2.0f);
  EXPECT_EQ(X(), 10.0f);
  AnimationState* hold = (*anim)["hold"];
  // The mode and time are changed on the state of a clip that is already playing, and take effect
  // without another Play call.
  hold->wrapMode = WrapMode::PingPong;
  hold->time = 0.0f;
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 5.0f);  // 0.75 s: a quarter second back from the end
}

TEST_F(AnimTest, TheDefaultClipPlaysOnStartAndCopiesKeepTheirClips) {
  Animation* anim = root->AddComponent<Animation>();
  // The clip is only assigned, never added or played by hand. The first frame starts it, and it is
  // then found by its name.
  anim->clip = Move("idle", 1.0f, WrapMode::Loop);
  Frames(1);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  GameObject* copy = Object::Instantiate(*root);
  Animation* copied = copy->GetComponent<Animation>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetClipCount(), 1);
  // The copy has a state object of its own, so changing the time or mode of one does not move the
  // other.
  EXPECT_NE((*copied)["idle"], (*anim)["idle"]);
}

}  // namespace
}  // namespace enginetest
