#pragma once
// The skin models of the ball (the object "SkinsList"): one model per skin
// id, and the bat the vampire skin turns into during a Boost.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class SkinsListInfo : public engine::Cloneable<SkinsListInfo> {
 public:
  std::vector<engine::Ref<engine::GameObject>> Skins;
  engine::Ref<engine::GameObject> Batman;
};
