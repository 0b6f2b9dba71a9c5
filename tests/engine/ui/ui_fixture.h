#pragma once
// Interface tests: a clean engine (scene_fixture.h), a 1080x1920 screen (one
// reference pixel per screen pixel), the input stage installed and the
// fixed-advance text measurer.

#include <string>

#include "../scene_fixture.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/input/synthetic_drag.h"
#include "engine/ui/ui.h"

namespace uitest {

class UiTest : public enginetest::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A root canvas with a scaler for 1080x1920.
  engine::Canvas* MakeCanvas(float match = 0.0f);
  // A box anchored at the centre of `parent`, `size` big, its centre at `pos`.
  engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                              engine::Vector2 pos = {});
  engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                           engine::Vector2 pos = {});
  // A button with an image; `clicks` counts its clicks.
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 pos, int* clicks);

  // Screen point (origin lower left) of a canvas point when the scale is 1.
  static engine::Vector2 Screen(engine::Vector2 canvasPoint) {
    return {canvasPoint.x + 540.0f, canvasPoint.y + 960.0f};
  }

  // Drives the pointer through the input stage one frame per step.
  void Tap(engine::Vector2 screen);
  void Press(engine::Vector2 screen);
  void MoveTo(engine::Vector2 screen);
  void Release();
  static void Frame(float dt = 1.0f / 64.0f) { engine::Engine::Tick(dt); }

  engine::UiDrawList Draw();

  engine::SyntheticDrag finger;
  engine::GameObject* canvasObject = nullptr;
};

}  // namespace uitest
