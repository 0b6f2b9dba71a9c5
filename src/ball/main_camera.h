#pragma once
// MainCamera: the component on the game camera. It follows the ball down
// (never up: it keeps Yoffset above the lowest point the ball reached) and
// shakes the viewport on hard impacts.

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "platform/singleton_manager.h"

class MainCamera : public ringfall::platform::SingletonManager<MainCamera> {
 public:
  bool isshakeCamera = false;
  float shakeLevel = 3.0f;
  float setShakeTime = 0.2f;
  float shakeFps = 45.0f;
  float fps = 45.0f;
  float shakeTime = 0.2f;
  float frameTime = 0.03f;
  float shakeDelta = 0.005f;
  engine::Ref<engine::Camera> selfCamera;
  engine::ViewportRect changeRect;
  float Yoffset = 12.0f;
  engine::Ref<engine::GameObject> ball;  // the ball it follows
  bool isFolloving = true;

  void Start() override;
  void Update() override;

  void shake(float level, float time);
  // Stops following and rises 15 units per second for one second.
  void GoUp();

 private:
  void ApplyRect();
  engine::Task Rise();
};
