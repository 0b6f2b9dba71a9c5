// Turning the tower: a scripted drag on the manual clock, frame by frame,
// through the pointer queue the window feeds. Screen 1080 wide, at most 80
// pixels per frame, threshold 0.01; the drag rule's figures below are worked
// out for 400 degrees per screen width, which the fixture sets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ball/perf_marks.h"
#include "round/round_services.h"

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "profile/turn_sensitivity.h"
#include "tower_fixture.h"

using ball::PerfMarks;

namespace towertest {
namespace {

using engine::Input;

class RotationInputTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    Play(0);
    ASSERT_TRUE(hooks().isGameStarted());
    ASSERT_FLOAT_EQ(base_->rotateSpeed, 270.0f);  // the scene's value
    base_->rotateSpeed = 400.0f;
    ASSERT_FLOAT_EQ(base_->maxRotSpeed, 80.0f);
    ASSERT_FLOAT_EQ(base_->minSwipeDistX, 0.01f);
  }
  static void Down(float x) { Input::MouseDown(0, {x, 900.0f}); }
  static void Move(float x) { Input::MouseMove({x, 900.0f}); }
  static void Up(float x) { Input::MouseUp(0, {x, 900.0f}); }
  float angle() const { return base_->currentAngle; }
  // Drags from 500 to 773.4 in five moves (a fast flick, with one slow frame).
  void Flick() {
    Down(500);
    Frames(1);
    for (float x : {554.0f, 662.0f, 665.4f, 719.4f, 773.4f}) {
      Move(x);
      Frames(1);
    }
  }
};

TEST_F(RotationInputTest, DragCoastAndStop) {
  Down(500);
  Frames(1);
  EXPECT_FLOAT_EQ(angle(), 0.0f);
  // Each frame turns by the finger's movement: 54 px is 20 degrees; 108 px
  // counts as 80; 3.4 px turns 1.26 degrees but is too slow to be a sample.
  const struct {
    float x;
    float angle;
    size_t samples;
  } drag[] = {{554.0f, -20.0f, 1},
              {662.0f, -49.62963f, 2},
              {665.4f, -50.88889f, 3},
              {719.4f, -70.88889f, 4},
              {773.4f, -90.88889f, 4}};
  for (const auto& step : drag) {
    Move(step.x);
    Frames(1);
    EXPECT_NEAR(angle(), step.angle, 1e-3f) << step.x;
    EXPECT_EQ(base_->speedHistory.size(), step.samples);
    EXPECT_FLOAT_EQ(base_->currentAngleSpeed, 0.0f);
  }
  // The last four samples are -29.63, 0, -20, -20 (the oldest of five dropped).
  ASSERT_EQ(base_->speedHistory.size(), 4u);
  EXPECT_NEAR(base_->speedHistory[0], -29.62963f, 1e-3f);
  EXPECT_FLOAT_EQ(base_->speedHistory[1], 0.0f);

  // Release, still moving: coasting at 6 x the sum, slowed by 5 per second.
  Up(827.4f);
  Frames(1);
  EXPECT_TRUE(base_->speedHistory.empty());
  EXPECT_NEAR(base_->currentAngleSpeed, -385.1389f, 1e-2f);
  EXPECT_NEAR(angle(), -96.90668f, 1e-3f);
  Frames(10);
  EXPECT_NEAR(base_->currentAngleSpeed, -170.74097f, 1e-2f);
  EXPECT_NEAR(angle(), -136.4363f, 1e-2f);
  Frames(400);
  EXPECT_NEAR(base_->currentAngleSpeed, 0.0f, 1e-4f);
  EXPECT_NEAR(angle(), -167.91667f, 1e-2f);

  // The tower object turns with it; the static copy follows.
  EXPECT_FLOAT_EQ(ringfall::profile::Current().towerAngle, angle());
  const engine::Quaternion q = base_->transform()->localRotation();
  const engine::Quaternion want = engine::Quaternion::Euler(0.0f, angle(), 0.0f);
  EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(q, want)), 1.0f, 1e-5f);
}

TEST_F(RotationInputTest, MovingLeftTurnsToLargerAngles) {
  Down(600);
  Frames(1);
  Move(546);
  Frames(1);
  EXPECT_NEAR(angle(), 20.0f, 1e-4f);
}

TEST_F(RotationInputTest, TapAndHeldStillReleaseDoNotCoast) {
  Down(300);
  Frames(1);
  Up(300);
  Frames(1);
  EXPECT_FLOAT_EQ(angle(), 0.0f);
  EXPECT_FLOAT_EQ(base_->currentAngleSpeed, 0.0f);

  // A fast flick held still for one frame: the release frame moved 0.
  Flick();
  Move(773.4f);
  Frames(1);
  const float held = angle();
  Up(773.4f);
  Frames(3);
  EXPECT_FLOAT_EQ(base_->currentAngleSpeed, 0.0f);
  EXPECT_FLOAT_EQ(angle(), held);
}

TEST_F(RotationInputTest, SlowDragFollowsTheFingerWithoutCoasting) {
  Down(500);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Move(500.0f + 5.0f * static_cast<float>(i));  // 5 px a frame: 0.0046 of the width
    Frames(1);
  }
  EXPECT_NEAR(angle(), -50.0f * 400.0f / 1080.0f, 1e-3f);
  Up(560);
  Frames(1);
  EXPECT_FLOAT_EQ(base_->currentAngleSpeed, 0.0f);
}

// The sensitivity setting scales every frame's turn; a stored value out of
// range (or of another type) reads as the nearest allowed one.
TEST_F(RotationInputTest, SensitivitySettingScalesTheTurn) {
  using ringfall::profile::TurnSensitivity;
  const struct {
    const char* stored;  // nullptr: no key
    int percent;
  } cases[] = {{nullptr, 100}, {"50", 50}, {"150", 150}, {"200", 200},
               {"10", 50},     {"-3", 50}, {"900", 200}, {"text", 100}};
  for (const auto& c : cases) {
    engine::PlayerPrefs::DeleteKey("turnSensitivity");
    if (c.stored && std::string(c.stored) == "text") {
      engine::PlayerPrefs::SetString("turnSensitivity", "fast");
    } else if (c.stored) {
      engine::PlayerPrefs::SetInt("turnSensitivity", std::stoi(c.stored));
    }
    EXPECT_EQ(TurnSensitivity::Percent(), c.percent) << (c.stored ? c.stored : "missing");
    base_->Revive(0);
    Down(500);
    Frames(1);
    Move(554);  // 54 px of 1080: 20 degrees at 100 %
    Frames(1);
    Up(554);
    Frames(1);
    EXPECT_NEAR(angle(), -20.0f * static_cast<float>(c.percent) / 100.0f, 1e-3f) << (c.stored ? c.stored : "missing");
    EXPECT_FLOAT_EQ(base_->TurnPerWidth(), 400.0f * static_cast<float>(c.percent) / 100.0f);
  }
  EXPECT_EQ(TurnSensitivity::Set(20), 50);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("turnSensitivity"), 50);
  EXPECT_EQ(TurnSensitivity::Set(175), 175);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("turnSensitivity"), 175);
  EXPECT_EQ(TurnSensitivity::Set(1000), 200);
}

// The turn per pixel follows the window's width: the same share of a 540 or
// a 1080 pixel wide window turns the tower by the same angle.
TEST_F(RotationInputTest, TurnPerPixelScalesWithTheWindowWidth) {
  base_->rotateSpeed = 270.0f;
  for (const float width : {540.0f, 1080.0f}) {
    engine::Device::SetScreenSize(static_cast<int>(width), 1920);
    base_->Revive(0);
    Down(0.2f * width);
    Frames(1);
    for (int i = 1; i <= 4; ++i) {  // a deliberate drag: a tenth of the width in four frames
      Move(0.2f * width + 0.025f * width * static_cast<float>(i));
      Frames(1);
    }
    Move(0.3f * width);  // held still before the release: no coasting
    Frames(1);
    Up(0.3f * width);
    Frames(2);
    EXPECT_NEAR(angle(), -27.0f, 1e-3f) << width;
  }
  engine::Device::SetScreenSize(1080, 1920);
}

TEST_F(RotationInputTest, BlockedInputIsIgnoredWhileCoastingGoesOn) {
  Flick();
  Up(827.4f);
  Frames(1);
  const float speed = base_->currentAngleSpeed;
  ASSERT_LT(speed, -100.0f);
  for (int blocker = 0; blocker < 2; ++blocker) {
    hooks().blocked = blocker == 0;  // pause, message box or shop
    hooks().ad = blocker == 1;       // an ad
    const float before = angle();
    Down(100);
    Frames(1);
    Move(400);
    Frames(1);
    Up(400);
    Frames(1);
    EXPECT_LT(angle(), before) << "still coasting the same way";
    EXPECT_LT(base_->currentAngleSpeed, 0.0f);
    hooks().blocked = false;
    hooks().ad = false;
  }
  // Before the game has started nothing is read either.
  hooks().gameStarted = false;
  Frames(300);
  const float resting = angle();
  Down(100);
  Frames(1);
  Move(400);
  Frames(1);
  EXPECT_FLOAT_EQ(angle(), resting);
}

TEST_F(RotationInputTest, DeadBallFreezesTheTowerAndReviveTurnsItBack) {
  Flick();
  Up(827.4f);
  Frames(1);
  hooks().SetActive(false);
  const float frozen = angle();
  const float speed = base_->currentAngleSpeed;
  Move(900);
  Frames(20);
  EXPECT_FLOAT_EQ(angle(), frozen);
  EXPECT_FLOAT_EQ(base_->currentAngleSpeed, speed);

  base_->Revive(7);
  EXPECT_FLOAT_EQ(angle(), 0.0f);
  EXPECT_FLOAT_EQ(ringfall::profile::Current().towerAngle, 0.0f);
}

TEST_F(RotationInputTest, FrameStepIsTimedForThePerformanceRecorder) {
  std::vector<std::string> marks;
  PerfMarks::start = [&marks](const char* name) { marks.push_back(std::string("start ") + name); };
  PerfMarks::end = [&marks](const char* name, double ms) {
    EXPECT_GE(ms, 0.0);
    marks.push_back(std::string("end ") + name);
  };
  Frames(1);
  hooks().SetActive(false);  // timed also while the ball is dead
  Frames(1);
  PerfMarks::start = nullptr;
  PerfMarks::end = nullptr;
  EXPECT_EQ(marks, (std::vector<std::string>{"start Base.cs", "end Base.cs", "start Base.cs", "end Base.cs"}));
}

}  // namespace
}  // namespace towertest
