#pragma once
// PanelMotion: the red-packet panels' small animations, run on real time
// (they play on while the game is paused): scale and position moves with
// back-in / back-out / linear eases, waits, and the looping shake of the
// packet icon. A motion whose object is gone ends quietly; its end step
// still runs, so a panel flow never stalls.

#include <functional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::cash_rewards {

enum class Ease { Linear, OutBack, InBack };

float Eased(Ease ease, float t);

class PanelMotion : public engine::Component {
 public:
  struct Step {
    float seconds = 0.0f;
    bool scale = false;
    engine::Vector3 scaleTo;
    bool move = false;
    engine::Vector3 moveTo;
    Ease ease = Ease::Linear;
  };

  // Runs `steps` one after another on `target` (a step with neither scale
  // nor move is a wait), then `done`. A new sequence on the same object
  // replaces the running one, whose `done` runs at once.
  void Play(engine::GameObject* target, std::vector<Step> steps, std::function<void()> done = nullptr);
  bool IsPlaying(const engine::GameObject* target) const;

  // The shake: rotations about the screen axis through its keys, a pause,
  // then the same backwards, forever. Starts paused.
  void SetShakeTarget(engine::GameObject* target) { shakeTarget_ = target; }
  void PlayShake() { shaking_ = true; }
  void PauseShake() { shaking_ = false; }
  bool shaking() const { return shaking_; }
  // The shake's angle `t` seconds into its loop (degrees).
  static float ShakeAngle(double t);

  void Update() override;

 private:
  struct Sequence {
    engine::Ref<engine::GameObject> target;
    std::vector<Step> steps;
    size_t index = 0;
    float elapsed = 0.0f;
    engine::Vector3 fromScale;
    engine::Vector3 fromPosition;
    std::function<void()> done;
  };
  static void BeginStep(Sequence& s);

  std::vector<Sequence> sequences_;
  engine::Ref<engine::GameObject> shakeTarget_;
  bool shaking_ = false;
  double shakeTime_ = 0.0;
};

}  // namespace ringfall::cash_rewards
