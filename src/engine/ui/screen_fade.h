#pragma once
// ScreenFade: a scene that starts comes up out of a dark screen instead of
// cutting in. A full-screen cover on a canvas of its own (over the game's
// screens, under ads and confetti) goes from `color` to clear over `seconds`
// of real time, then switches itself off. It takes no pointer hits.
//
// `toDark` runs it the other way, for a scene about to be left: clear to
// `color`, then it stays dark until the load takes it away (or, should no
// load come, lifts after a second). That cover does take the pointer's hits:
// the screen it darkens is gone for the player.

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class Image;

class ScreenFade final : public Cloneable<ScreenFade> {
 public:
  static constexpr int kSortingOrder = 75;
  // The way to dark covers the confetti too (still under ads): nothing of the
  // screen that goes away stays lit.
  static constexpr int kToDarkSortingOrder = 90;
  float seconds = 0.25f;
  Color color{0.02f, 0.03f, 0.07f, 1.0f};
  bool toDark = false;
  static constexpr float kStayDarkSeconds = 1.0f;

  // A fade on a new root object of the current scene.
  static ScreenFade* Create();
  // A fade to dark over `seconds`, on a new root object of the current scene.
  static ScreenFade* CreateToDark(float seconds);
  // Some fade is still running: what the screen shows is not settled.
  static bool AnyFading();

  ScreenFade() = default;
  ScreenFade(const ScreenFade& other);
  ~ScreenFade() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  float elapsed_ = 0.0f;
};

}  // namespace engine
