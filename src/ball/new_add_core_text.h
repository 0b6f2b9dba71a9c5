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

class NewAddCoreText : public engine::Cloneable<NewAddCoreText> {
 public:
  std::string popupTemplate;  // a text with its animation
  std::vector<engine::Ref<engine::GameObject>> _ListAddScore;  // oldest first

  void AddText(int nScore);
  void Remove(engine::GameObject* popup);
};
