/*
 * Fills the skin page, handles taps on its cells and switches the ball's model. A tap goes from
 * SkinTap to SkinList::OnCellTapped, which equips an owned skin through the profile or opens the
 * progress panel for another. SkinModelList::Awake gives the profile two callbacks, one to show a
 * model and one to rebuild the list, so the profile needs to know neither class. The shown index
 * lives in ShownSkinModel, whose holder outlasts the scene.
 */
#include "menus/skin_list.h"

#include <string>

#include "ball/fx.h"
#include "ball/skins_list_info.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "i18n/language_localization_manager.h"
#include "menus/menu_router.h"
#include "menus/skin_catalog.h"
#include "menus/skin_looks.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/active_skin_effect.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::ActiveSkinEffect;
using ringfall::round::BallController;

namespace {

using engine::GameObject;

SkinsListInfo* Models() {
  SkinModelList* list = SkinModelList::Current();
  return list ? list->GetComponent<SkinsListInfo>() : nullptr;
}

SkinList* ShopSkinList() {
  MenuRouter* menu = MenuRouter::Instance();
  return menu ? OnStage(menu->skinList) : nullptr;
}

}  // namespace

// --- A cell.

void SkinCell::Apply(const ringfall::menus::SkinCellModel& m) {
  // Both marks are cleared before the early return for placeholders, so a placeholder shows
  // neither.
  Show(choose, false);
  Show(selected, false);
  id = m.id;
  open = m.open;
  MenuRouter* ui = MenuRouter::Instance();
  auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  if (image) {
    // The default icon is the first of the router's icons, or "icon_lock" when there is no router
    // or its list is empty.
    const std::string fallback = ui && !ui->icons.empty() ? ui->icons[0] : "icon_lock";
    image->sprite = m.defaultIcon ? fallback : ringfall::menus::SkinIconName(m.id);
  }
  if (m.placeholder) {
    for (auto& go : notGetList) Show(go, false);
    return;
  }
  active = m.owned;
  ringfall::menus::SetLabel(nameLabel.get(), m.name);
  ringfall::menus::SetLabel(desc.get(), m.desc);
  type = m.type;
  now = m.now;
  need = m.need;
  description = m.description;
  for (auto& go : notGetList) Show(go, !m.owned);
  // Type 0 is the level condition, the one kind the claim button grants. With level 8 and a need
  // of 5 the bar gives way to the claim text; other kinds keep their bar even when it is full.
  if (!m.owned && m.type == 0 && m.need > 0 && m.now >= m.need) {
    // The level is reached: the claim button grants it.
    Show(progressBar, false);
    Show(desc, true);
    ringfall::menus::SetLabel(desc.get(), ringfall::menus::Tr("READY_TO_CLAIM"));
  } else if (!m.owned) {
    Show(progressBar, m.showBar);
    // The text stands in whenever there is no bar, so a skin with a price, or with no condition,
    // is not left with an empty bar.
    Show(desc, m.showDesc || !m.showBar);
    ballfx::SetFill(process.get(), m.fill);
    if (engine::Transform* rate = progressBar ? progressBar->transform()->Find("rate") : nullptr) {
      ringfall::menus::SetLabel(rate->gameObject(),
                                ringfall::menus::Cat(ringfall::menus::Cat("", m.now) + "/", m.need));
    }
  } else {
    // An owned skin needs no condition: the cell shows its name only.
    Show(progressBar, false);
    Show(desc, false);
  }
  Show(choose, m.equipped);
}

// --- The list.

void SkinList::Start() { UpdateCells(true); }

// Skipped until the list has been filled once, because Start does the first fill. Later it brings
// the cells up to date when the page is shown again.
void SkinList::OnEnable() {
  if (hasStartedOnce_) UpdateCells(false);
}

// Rebuilds the list from the table instead of editing cells, so pointers to earlier cells must not
// be kept across a call. `notify` ends up in isChange.
void SkinList::UpdateCells(bool notify) {
  GameObject* list = itemList.get();
  if (!list) return;
  engine::Transform* t = list->transform();
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Destruction waits for the end of the frame, so old cells are still children beside the new
    // ones. Switching them off now lets cells() leave them out.
    child->SetActive(false);
    engine::Object::Destroy(child);  // at the end of the frame: a cell's own button may be running
  }
  const CSV& skins = GameConfig::skindata();
  for (int row = 1; row <= skins.length; ++row) {
    GameObject* cellObject = engine::Object::Instantiate(itemCell, t);
    // Each row uses the same prefab, so one failure ends the loop.
    if (!cellObject) break;
    copyLast = cellObject;
    isChange = notify;
    if (auto* cell = cellObject->GetComponent<SkinCell>()) cell->Apply(ringfall::menus::BuildSkinCell(skins, row));
  }
  ringfall::menus::LayoutGrid(list, 3, {300.0f, 380.0f}, {24.0f, 24.0f});
  hasStartedOnce_ = true;
  RefreshClaimButton();
}

std::vector<SkinCell*> SkinList::cells() const {
  std::vector<SkinCell*> out;
  if (!itemList) return out;
  engine::Transform* t = itemList->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* cell = child->GetComponent<SkinCell>()) out.push_back(cell);
  }
  return out;
}

// Cells that are not open, and placeholders with their id of -1, ignore the tap.
void SkinList::OnCellTapped(SkinCell* cell) {
  if (!cell || !cell->open || cell->id < 0) return;
  if (cell->active) {
    SetSkin(cell->id);
    // The rebuild marks the tapped cell itself for destruction, so its id is used before this.
    UpdateCells(false);
    if (BallController* ball = BallController::Instance()) ballfx::PlaySound(ball->diamondSound.get());
  } else if (MenuRouter* ui = MenuRouter::Instance()) {
    if (ui->panels.skinProgress) ui->panels.skinProgress->Open(cell->id, cell->now, cell->need, cell->description);
  }
}

// An id beyond the scene's models is refused before the profile changes, so such a skin cannot be
// equipped from here.
void SkinList::SetSkin(int id) {
  SkinsListInfo* models = Models();
  if (!models) {
    engine::Log::Warning("[Skins] no \"SkinsList\" in the scene");
    return;
  }
  if (id < 0 || id >= static_cast<int>(models->Skins.size())) {
    engine::Log::Warning(ringfall::menus::Cat("[Skins] no skin model ", id));
    return;
  }
  ringfall::profile::Current().EquipSkin(id);
}

// Reads the model being shown, not the profile's equipped skin; 0 when there is no holder.
int SkinList::GetSkin() const {
  ShownSkinModel* index = ShownSkinModel::Current();
  return index ? index->index : 0;
}

void SkinList::CheckSkin() {
  const CSV& skins = GameConfig::skindata();
  // Taken before the grant: afterwards these skins are owned and LevelSkinsToClaim would no longer
  // return them, leaving the message without names.
  const std::vector<int> claimed = ringfall::menus::LevelSkinsToClaim(skins);
  if (ringfall::menus::GrantLevelSkins(skins) > 0) {
    std::string names;
    for (int id : claimed) names += (names.empty() ? "" : ", ") + ringfall::menus::SkinName(skins, id);
    if (MenuRouter* ui = MenuRouter::Instance()) {
      ui->panels.messageBox->Inform(ringfall::menus::Tr("SKINS_UNLOCKED", names), ringfall::menus::Tr("NEW_SKIN"), [] {
        if (MenuRouter* menu = MenuRouter::Instance()) menu->OpenSkinPage();
      });
    }
  }
  UpdateCells(false);
}

// The button is found by name, as a child "checkSkin" of the list's parent; without it nothing
// happens. UpdateCells calls this last, so the button follows each completed rebuild.
void SkinList::RefreshClaimButton() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* claim = parent ? parent->Find("checkSkin") : nullptr;
  auto* button = claim ? claim->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  const CSV& skins = GameConfig::skindata();
  const bool any = !ringfall::menus::LevelSkinsToClaim(skins).empty();
  button->SetInteractable(any);
  // Nothing to claim: the button says why and when the next one comes.
  const int next = ringfall::menus::NextLevelSkinAt(skins);
  ringfall::menus::SetLabel(claim->gameObject(), any        ? ringfall::menus::Tr("CHECK_SKINS")
                                                 : next > 0 ? ringfall::menus::Tr("CLAIM_NEXT_AT", std::to_string(next))
                                                            : ringfall::menus::Tr("CLAIM_ALL_DONE"));
}

// The tapped object may be a part inside the cell, so the cell is searched for upwards through the
// parents.
void SkinTap::OnClickSkin(GameObject* tapped) {
  SkinCell* cell = tapped ? tapped->GetComponentInParent<SkinCell>() : nullptr;
  SkinList* list = ShopSkinList();
  if (cell && list) list->OnCellTapped(cell);
}

// --- The models.

ShownSkinModel* ShownSkinModel::Current() { return OnStage(current_); }

// `initial` counts only when the holder is created; an existing holder keeps its index.
ShownSkinModel* ShownSkinModel::Get(int initial) {
  if (ShownSkinModel* index = Current()) return index;
  GameObject* holder = GameObject::Create("NowSkinIndex");
  engine::Object::DontDestroyOnLoad(holder);
  auto* index = holder->AddComponent<ShownSkinModel>();
  index->index = initial;
  current_ = index;
  return index;
}

SkinModelList* SkinModelList::Current() { return OnStage(current_); }

// The callbacks capture nothing and look up the models or the list when called. If those are gone,
// the model switch reports false and the rebuild is skipped.
void SkinModelList::Awake() {
  current_ = this;
  ringfall::profile::Current().showSkinModel = [](int id) {
    SkinModelList* models = Current();
    return models && models->ShowModel(id);
  };
  ringfall::profile::Current().onSkinDataChanged = [] {
    if (SkinList* list = ShopSkinList()) list->UpdateCells(false);
  };
}

void SkinModelList::OnDestroy() {
  ringfall::profile::Current().showSkinModel = nullptr;
  ringfall::profile::Current().onSkinDataChanged = nullptr;
}

bool SkinModelList::ShowModel(int id) {
  auto* models = GetComponent<SkinsListInfo>();
  // Checked before anything is hidden, so a failed request leaves the present model on the ball.
  if (!models || id < 0 || id >= static_cast<int>(models->Skins.size()) || !models->Skins[id]) return false;
  ShownSkinModel* index = ShownSkinModel::Get(0);
  const int shown = index->index;
  if (shown >= 0 && shown < static_cast<int>(models->Skins.size()) && models->Skins[shown]) {
    models->Skins[shown]->SetActive(false);
  }
  // Also switches off models that are active without being the remembered one, so a single model
  // remains visible.
  for (auto& model : models->Skins) {
    if (model && model != models->Skins[id]) model->SetActive(false);
  }
  models->Skins[id]->SetActive(true);
  if (auto* effect = models->Skins[id]->GetComponent<ActiveSkinEffect>()) effect->ActiveSkin();
  index->index = id;
  return true;
}

void SkinModelList::Start() {
  const int stored = ringfall::profile::kCurrentSkin.Get();
  // The stored skin seeds a new holder. After a scene load the holder is already there, and its
  // index wins over the stored value.
  ShownSkinModel* index = ShownSkinModel::Get(stored);
  auto* models = GetComponent<SkinsListInfo>();
  if (!models || models->Skins.empty()) return;
  int id = index->index;
  if (id < 0 || id >= static_cast<int>(models->Skins.size())) {
    engine::Log::Warning(ringfall::menus::Cat("[Skins] shown skin ", id) + " has no model; showing skin 0");
    id = 0;
  }
  // The corrected index is written back first, because ShowModel reads it to find the model to
  // hide.
  index->index = id;
  ShowModel(id);
}

}  // namespace ringfall::menus
