#pragma once
// The pumpkin reward popups: an icon per reward, at most three live, created
// inactive (they are shown by the scene when it wants them).

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
}

class PumpkinRewardPopups : public engine::Cloneable<PumpkinRewardPopups> {
 public:
  std::string popupTemplate;
  std::vector<engine::Ref<engine::GameObject>> live;  // oldest first
  std::vector<std::string> icons;                     // icons by index

  // Icon index of a popup name: "boost" 0, "flash" 1, "spirit" 2,
  // "revivemoney" 3, "frank" 4, "vampire" 6, any other 5.
  static int IconIndex(const std::string& spriteName);
  void Add(const std::string& spriteName);
  void Remove(engine::GameObject* popup);
};
