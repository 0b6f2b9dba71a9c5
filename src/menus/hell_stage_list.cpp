/*
 * Rebuilds one cell per hell stage when the list is enabled, and turns a tap on a cell into a
 * round start. Stage ids are table rows counted from 1; the id stored in a cell is the one handed
 * to RoundStartAnimation. Taps come in through HellStageTap, which finds the list above the cell
 * and passes the cell on.
 */
#include "menus/hell_stage_list.h"

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "menus/hell_stage_rules.h"
#include "menus/menu_router.h"
#include "menus/round_start_animation.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"

namespace ringfall::menus {

using engine::GameObject;

void HellStageList::OnEnable() { UpdateCells(); }

void HellStageList::UpdateCells() {
  GameObject* list = itemList.get();
  if (!list || itemCell.empty()) return;
  engine::Transform* t = list->transform();
  // Walks backwards so that a child leaving the parent cannot shift the indexes still to visit.
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Hidden before destruction so that cells() leaves the old cell out even while it is still
    // attached.
    child->SetActive(false);
    engine::Object::Destroy(child);
  }
  const CSV& hell = GameConfig::helldata();
  const int count = ringfall::menus::HellStageCount(hell);
  for (int s = 1; s <= count; ++s) {
    GameObject* cellObject = engine::Object::Instantiate(itemCell, t);
    if (!cellObject) break;
    auto* cell = cellObject->GetComponent<StageCell>();
    if (!cell) continue;
    cell->id = s;
    ringfall::menus::SetLabel(cell->rate.get(), ringfall::menus::HellRateText(s));
    ringfall::menus::SetLabel(cell->name.get(), ringfall::menus::HellStageName(s));
    ringfall::menus::SetLabel(cell->desc.get(), ringfall::menus::HellStageDescription(s));
  }
  ringfall::menus::LayoutGrid(list, 1, {900.0f, 190.0f}, {0.0f, 20.0f});
}

std::vector<StageCell*> HellStageList::cells() const {
  std::vector<StageCell*> out;
  if (!itemList) return out;
  engine::Transform* t = itemList->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* cell = child->GetComponent<StageCell>()) out.push_back(cell);
  }
  return out;
}

void HellStageList::OnCellTapped(StageCell* cell) {
  if (!cell || cell->id <= 0) return;
  MenuRouter* menu = MenuRouter::Instance();
  RoundStartAnimation* animation = menu ? OnStage(menu->roundStart) : nullptr;
  // OnStage also gives null for an inactive animation object, so a tap then logs and starts
  // nothing.
  if (!animation) {
    engine::Log::Warning(ringfall::menus::Cat("[Hell] no \"mainstart\" to start stage ", cell->id));
    return;
  }
  animation->StartAnimation(cell->id);
}

void HellStageTap::OnTap(StageCell* cell) {
  MenuRouter* ui = MenuRouter::Instance();
  if ((ui && ui->roundStarting) || !cell) return;
  auto* list = cell->GetComponentInParent<HellStageList>();
  // A list that is hidden or being torn down ignores the tap.
  if (list && OnStage(engine::Ref<HellStageList>(list))) list->OnCellTapped(cell);
}

}  // namespace ringfall::menus
