#pragma once
// The revive economy around a round: the hourly offer to watch a video for
// revive money (ReviveOfferCheck shows its button, ReviveMoneyVideo
// is the button) and the guide button of a paid revive (ReviveGuide).

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::menus {

class ReviveOfferCheck : public engine::Cloneable<ReviveOfferCheck> {
 public:
  // Shows the child "AnChanceToGetRevive" only when the offer is due.
  void Start() override;
  void OnEnable() override;
  void Check();
};

struct ReviveMoneyVideo {
  // With `fromHourlyOffer` the offer's hour starts now and the reward is three
  // revive money; without, the reward is a free revive of a dead ball.
  static void onClick(bool fromHourlyOffer);
};

struct ReviveGuide {
  // A paid revive; hides the guide (`guide`, the button's parent).
  static void OnClick(engine::GameObject* guide);
};

// Hides and re-shows its object once a second outside hell mode, so the
// panel runs its show check again.
class ReviveOfferReturn : public engine::Cloneable<ReviveOfferReturn> {
 public:
  engine::Ref<engine::GameObject> offer;
  void Start() override;
  void Update() override;

 private:
  float t_ = 0.0f;
};

}  // namespace ringfall::menus
