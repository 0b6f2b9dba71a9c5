/*
 * Lists the hell stages and starts the one that is clicked. Each time the list is enabled its
 * cells are rebuilt from the hell table, with ids counting from 1. A click passes through
 * SkinStageCheck, which ignores it once a game has started, then to the list, which hands the
 * stage id to the start animation.
 */
#include "ui/hell_stage.h"

#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/hell_stage_rules.h"
#include "ui/menu_controller.h"
#include "ui/start_game_with_animation.h"
#include "ui/widget_kit.h"
#include "ui/text_cat.h"

using engine::GameObject;

void HellStage::OnEnable() { UpdateCells(); }

void HellStage::UpdateCells() {
  GameObject* list = itemList.get();
  if (!list || itemCell.empty()) return;
  engine::Transform* t = list->transform();
  // Walks backwards so the remaining indices stay right even if a removed child leaves the list at
  // once.
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Hidden first, so an old cell that still awaits destruction does not show beside the new
    // ones.
    child->SetActive(false);
    engine::Object::Destroy(child);
  }
  const CSV& hell = GameConfig::helldata();
  const int count = ui::HellStageCount(hell);
  for (int s = 1; s <= count; ++s) {
    GameObject* cellObject = engine::Object::Instantiate(itemCell, t);
    // Every cell uses the same template, so after one failure the rest are not tried.
    if (!cellObject) break;
    auto* cell = cellObject->GetComponent<StageCell>();
    if (!cell) continue;
    cell->id = s;
    ui::kit::SetLabel(cell->rate.get(), ui::HellRateText(s));
    ui::kit::SetLabel(cell->name.get(), ui::HellStageName(s));
    ui::kit::SetLabel(cell->desc.get(), ui::HellStageDescription(s));
  }
  ui::kit::LayoutGrid(list, 1, {900.0f, 190.0f}, {0.0f, 20.0f});
}

std::vector<StageCell*> HellStage::cells() const {
  std::vector<StageCell*> out;
  if (!itemList) return out;
  engine::Transform* t = itemList->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Skips old cells that a rebuild has hidden or marked for destruction, leaving the current
    // list.
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* cell = child->GetComponent<StageCell>()) out.push_back(cell);
  }
  return out;
}

void HellStage::onClickCell(StageCell* cell) {
  // Ids start at 1, so zero or less means the cell was never filled.
  if (!cell || cell->id <= 0) return;
  GameObject* start = engine::Scene::Find("mainstart");
  auto* animation = start ? start->GetComponent<startGameWithAnimation>() : nullptr;
  if (!animation) {
    engine::Log::Warning(ui::Cat("[Hell] no \"mainstart\" to start stage ", cell->id));
    return;
  }
  animation->StartAnimation(cell->id);
}

void SkinStageCheck::onClickStageCess(StageCell* cell) {
  UI* ui = UI::Instance();
  // Without a menu the click still counts; only a started game or a null cell stops it.
  if ((ui && ui->isStartGame) || !cell) return;
  GameObject* host = engine::Scene::Find("HellStage");
  if (auto* list = host ? host->GetComponent<HellStage>() : nullptr) list->onClickCell(cell);
}
