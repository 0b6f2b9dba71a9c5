/*
 * Runs the camera frame by frame: the viewport shake first, then the follow of the ball, which
 * only ever lowers the camera. A call to shake just sets the timer, level and flag that Update
 * consumes, and each jolted rectangle reaches the camera through ApplyRect. GoUp hands the height
 * over from Update to the Rise coroutine.
 */
#include "ball/main_camera.h"

#include <algorithm>
#include <chrono>

#include "ball/perf_marks.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/task/waits.h"

using ball::PerfMarks;

void MainCamera::Start() {
  selfCamera = GetComponent<engine::Camera>();
  changeRect = engine::ViewportRect{};
  fps = shakeFps;
  shakeTime = setShakeTime;
  frameTime = 0.03f;
  shakeDelta = 0.005f;
}

void MainCamera::ApplyRect() {
  if (engine::Camera* camera = selfCamera.get()) camera->rect = changeRect;
}

void MainCamera::Update() {
  const float dt = engine::Time::deltaTime;
  if (isshakeCamera && shakeTime > 0.0f) {
    shakeTime -= dt;
    if (shakeTime <= 0.0f) {
      // Moving the minimum back keeps the maximum edge where it is.
      const float xMax = changeRect.x + changeRect.width;
      const float yMax = changeRect.y + changeRect.height;
      changeRect = {0.0f, 0.0f, xMax, yMax};
      ApplyRect();
      isshakeCamera = false;
      fps = shakeFps;
      shakeTime = setShakeTime;
      frameTime = 0.03f;
      shakeDelta = 0.005f;
    } else {
      frameTime += dt;
      // frameTime rests at 0.03, above 1/45, so at the default rate the first frame of a shake
      // jolts at once.
      if (fps > 0.0f && frameTime > 1.0f / fps) {
        frameTime = 0.0f;
        const float xMax = changeRect.x + changeRect.width;
        const float yMax = changeRect.y + changeRect.height;
        const float u = engine::Random::Value();
        const float v = engine::Random::Value();
        // At level 3 the offset lies between -0.005 and 0.01 of the viewport; the size then
        // absorbs it.
        changeRect.x = shakeDelta * (shakeLevel * u - 1.0f);
        changeRect.y = shakeDelta * (shakeLevel * v - 1.0f);
        changeRect.width = xMax - changeRect.x;
        changeRect.height = yMax - changeRect.y;
        ApplyRect();
      }
    }
  }

  const bool timed = static_cast<bool>(PerfMarks::end);
  const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  if (PerfMarks::start) PerfMarks::start("MainCamera");
  if (isFolloving && ball) {
    const float ballY = ball->transform()->position().y;
    const float cameraY = transform()->position().y;
    // With Yoffset 12 and the camera at 20, a ball at 5 gives 17, while a ball at 10 leaves it at
    // 20.
    transform()->SetPosition({0.0f, std::min(ballY, cameraY - Yoffset) + Yoffset, -50.0f});
  }
  if (timed) {
    PerfMarks::end("MainCamera",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
}

void MainCamera::shake(float level, float time) {
  shakeTime = time;
  shakeLevel = level;
  isshakeCamera = true;
}

void MainCamera::GoUp() {
  // Cleared first, or Update could pull the rising camera back down to the ball.
  isFolloving = false;
  StartCoroutine(Rise());
}

engine::Task MainCamera::Rise() {
  float elapsed = 0.0f;
  while (elapsed < 1.0f) {
    const float dt = engine::Time::deltaTime;
    elapsed += dt;
    transform()->Translate(engine::Vector3::up() * (dt * 15.0f), engine::Space::World);
    co_await engine::NextFrame{};
  }
}
