// TowerController: turning the tower under the player's drag.

#include <algorithm>
#include <chrono>
#include <cmath>

#include "ball/perf_marks.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "profile/profile.h"
#include "profile/turn_sensitivity.h"
#include "round/round_services.h"
#include "tower/tower_controller.h"

namespace ringfall::tower {

using ball::PerfMarks;

namespace {

// Times the frame step for the performance recorder under "Base.cs".
class StepTimer {
 public:
  StepTimer() : timed_(static_cast<bool>(PerfMarks::end)) {
    // The clock is read only when an end mark is set, so an unrecorded frame skips both readings.
    if (timed_) started_ = std::chrono::steady_clock::now();
    if (PerfMarks::start) PerfMarks::start(kLabel);
  }
  ~StepTimer() {
    if (!timed_) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started_;
    PerfMarks::end(kLabel, took.count());
  }
  StepTimer(const StepTimer&) = delete;
  StepTimer& operator=(const StepTimer&) = delete;

 private:
  static constexpr const char* kLabel = "Base.cs";
  bool timed_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace

void TowerController::Update() {
  // Declared ahead of the early return, so idle frames are timed too.
  const StepTimer timer;
  // While the ball is not alive the tower keeps its angle, coasting included.
  if (!hooks_->isActive()) return;
  // Input comes first so a drag in this frame already shows in the rotation set below.
  UpdateInput();
  const float dt = engine::Time::deltaTime;
  // The speed decays toward zero in proportion to frame time: at 0.02 s the factor is 0.1, so 100
  // becomes 90. The cap of 1 stops a frame longer than 0.2 s from overshooting into a backwards
  // turn.
  currentAngleSpeed = currentAngleSpeed + (0.0f - currentAngleSpeed) * std::min(1.0f, 5.0f * dt);
  currentAngle += currentAngleSpeed * dt;
  profile().towerAngle = currentAngle;
  transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, currentAngle, 0.0f));
}

void TowerController::UpdateInput() {
  // Leaving here blocks new input only; Update still lets the tower coast.
  if (hooks_->adRunning() || hooks_->inputBlocked() || !hooks_->isGameStarted()) return;
  using Pointer = engine::Input;
  const float x = Pointer::mousePosition().x;
  if (Pointer::GetMouseButtonDown(0)) {
    speedHistory.clear();
    currentAngleSpeed = 0.0f;
    startPosX = x;
  } else if (Pointer::GetMouseButton(0)) {
    // At least 1, because the travel is divided by it.
    const float width = static_cast<float>(std::max(1, engine::Device::screenWidth()));
    const float moved = x - startPosX;
    // Travel is capped per frame before it becomes a share of the screen width. With 50 pixels
    // moved on a 1000 pixel screen and a turn of 300, the share is 0.05 and the angle drops by 15.
    const float m = std::min(std::fabs(moved), maxRotSpeed);
    const float f = m / width;
    const float v = f * (moved >= 0.0f ? 1.0f : -1.0f);
    const float turn = TurnPerWidth();
    // The drag moves the angle directly, so coasting must add nothing while the button is held.
    currentAngleSpeed = 0.0f;
    speedHistory.push_back(f > minSwipeDistX ? -(v * turn) : 0.0f);
    // The oldest sample goes as soon as there are five, so at most four remain for the release.
    if (speedHistory.size() == 5) speedHistory.erase(speedHistory.begin());
    currentAngle -= v * turn;
    profile().towerAngle = currentAngle;
    startPosX = x;
  } else if (Pointer::GetMouseButtonUp(0)) {
    if (std::fabs(x - startPosX) <= minSwipeDistX) return;
    float sum = 0.0f;
    for (float sample : speedHistory) sum += sample;
    // The coasting speed is the sum of the samples, not their average: four samples of -10 give
    // -240.
    currentAngleSpeed = 6.0f * sum;
    speedHistory.clear();
    startPosX = x;
  }
}

float TowerController::TurnPerWidth() const { return rotateSpeed * ringfall::profile::TurnSensitivity::Factor(); }

// The angle goes back to zero whichever layer is given, and the profile's copy is reset with it so
// the two agree.
void TowerController::Revive(int index) {
  (void)index;
  currentAngle = 0.0f;
  profile().towerAngle = 0.0f;
}

}  // namespace ringfall::tower
