#pragma once
// The score popups: "+n" texts over the tower, at most three live at once
// (the oldest goes when a fourth comes).

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
}

class ScorePopups : public engine::Cloneable<ScorePopups> {
 public:
  std::string popupTemplate;                          // a text with its animation
  std::vector<engine::Ref<engine::GameObject>> live;  // oldest first

  void Add(int points);
  void Remove(engine::GameObject* popup);
};
