#pragma once
// The hell-mode stage list: one StageCell per stage of the hell table with
// the best progress kept for it; a tap requests that stage.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::menus {

class StageCell : public engine::Cloneable<StageCell> {
 public:
  int id = 0;
  engine::Ref<engine::GameObject> rate, name, desc;
};

class HellStageList : public engine::Cloneable<HellStageList> {
 public:
  engine::Ref<engine::GameObject> itemList;
  std::string itemCell = "StageCell";

  // Built whenever the panel opens, so new records show.
  void OnEnable() override;
  void UpdateCells();
  void OnCellTapped(StageCell* cell);
  std::vector<StageCell*> cells() const;
};

struct HellStageTap {
  static void OnTap(StageCell* cell);
};

}  // namespace ringfall::menus
