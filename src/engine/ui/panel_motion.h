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
// Switched off on its own, it is closed at once for everything but the eye:
// inactive, out of the pointer's and the keys' way, gone from the interface
// dump. Only its picture lingers, fading and shrinking over `outDuration`
// (the painter draws leaving panels); then it is back at rest. Switched on
// again meanwhile, it comes back at once from where its picture was.
//
// `held` keeps it invisible and out of the pointer's way (a screen shown
// under another that must be seen alone); when released it moves in at once,
// without the wait.

#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup;
class GameObject;

class PanelMotion final : public Cloneable<PanelMotion> {
 public:
  float delay = 0.0f;
  float duration = 0.22f;
  float fromScale = 0.86f;
  std::string openSound = "panel_open";
  std::string closeSound = "panel_close";
  float outDuration = 0.16f;
  float outScale = 0.9f;  // of its own scale, at the end of the way out

  // 0 while waiting or held, 1 once fully shown.
  float shown() const;
  bool held() const { return held_; }
  void SetHeld(bool held);
  // Starts the motion again from the beginning (as when switched on).
  void Restart();
  // Some panel that is switched on has not fully arrived yet (held ones
  // aside): what a screen shows is not settled.
  static bool AnyArriving();
  // Switched off, its picture still on its way out.
  bool leaving() const { return leaving_; }
  static bool IsLeaving(const GameObject& go);
  static bool AnyLeaving();

  PanelMotion() = default;
  PanelMotion(const PanelMotion& other);
  ~PanelMotion() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  void BeginLeaving(float alpha);
  void StepLeaving();
  void StopLeaving();
  void BackAtRest();
  static void StepAllLeaving();
  CanvasGroup* Group();
  float elapsed_ = 0.0f;
  bool held_ = false;
  bool soundPlayed_ = false;
  bool leaving_ = false;
  float leftAt_ = 0.0f;      // unscaled time of the switch-off
  float leaveAlpha_ = 1.0f;  // alpha and scale factor its picture had then
  float leaveScale_ = 1.0f;
  bool haveRestScale_ = false;
  Vector3 restScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
