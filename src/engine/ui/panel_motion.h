#pragma once
// PanelMotion: a panel that arrives instead of popping up. Each time it is
// switched on it stays invisible for `delay` seconds, then fades in and grows
// from `fromScale` to its own scale over `duration` (eased out). It runs on
// real time, so a paused round still animates its screens. Its buttons take
// presses from the start, so the flows behind it keep their timing.
// `openSound` plays
// when it starts to show, `closeSound` when it is switched off while its
// parent stays up.
//
// `held` keeps it invisible and out of the pointer's way (a screen shown
// under another that must be seen alone); when released it moves in at once,
// without the wait.

#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup;

class PanelMotion final : public Cloneable<PanelMotion> {
 public:
  float delay = 0.0f;
  float duration = 0.22f;
  float fromScale = 0.86f;
  std::string openSound = "panel_open";
  std::string closeSound = "panel_close";

  // 0 while waiting or held, 1 once fully shown.
  float shown() const;
  bool held() const { return held_; }
  void SetHeld(bool held);
  // Starts the motion again from the beginning (as when switched on).
  void Restart();
  // Some panel that is switched on has not fully arrived yet (held ones
  // aside): what a screen shows is not settled.
  static bool AnyArriving();

  PanelMotion() = default;
  PanelMotion(const PanelMotion& other);
  ~PanelMotion() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  CanvasGroup* Group();
  float elapsed_ = 0.0f;
  bool held_ = false;
  bool soundPlayed_ = false;
  bool haveRestScale_ = false;
  Vector3 restScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
