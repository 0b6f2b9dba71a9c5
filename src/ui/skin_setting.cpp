/*
 * Runs the skin list of the menu and the ball's skin models. SkinSetting rebuilds its cells from
 * the skin table, each CSCell showing one row; a tap goes through SkinChooseOnClick to
 * onClickCell, which equips an owned skin or opens the progress panel for one not yet owned.
 * Equipping goes through BaseProfile, which reaches the scene by the two hooks that SkinModelList
 * installs: one shows the model, the other redraws the list. NowSkinIndex remembers the shown
 * model across scene loads.
 */
#include "ui/skin_setting.h"

#include <string>

#include "round/active_skin_effect.h"
#include "ball/fx.h"
#include "round/ball_controller.h"
#include "ball/skins_list_info.h"
#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "i18n/language_localization_manager.h"
#include "ui/menu_controller.h"
#include "ui/skin_catalog.h"
#include "ui/skin_looks.h"
#include "ui/widget_kit.h"
#include "ui/text_cat.h"
#include "profile/stored_keys.h"

using ringfall::round::BallController;
using ringfall::round::ActiveSkinEffect;

namespace {

using engine::GameObject;

void Show(const engine::Ref<GameObject>& go, bool shown) {
  if (GameObject* o = go.get()) o->SetActive(shown);
}

SkinsListInfo* Models() {
  GameObject* list = engine::Scene::Find("SkinsList");
  return list ? list->GetComponent<SkinsListInfo>() : nullptr;
}

}  // namespace

// --- A cell.

void CSCell::Apply(const ui::SkinCellModel& m) {
  // Both overlays are cleared first, because a placeholder returns early below; only choose can
  // come back, at the very end.
  Show(choose, false);
  Show(selected, false);
  id = m.id;
  open = m.open;
  UI* ui = UI::Instance();
  auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  if (image) {
    // The first icon of the UI's list serves as default, or the lock picture when there is no UI
    // or its list is empty.
    const std::string fallback = ui && !ui->icons.empty() ? ui->icons[0] : "icon_lock";
    image->sprite = m.defaultIcon ? fallback : ui::SkinIconName(m.id);
  }
  // A placeholder row gets an icon and no lock; its texts and progress values are left as the
  // template made them.
  if (m.placeholder) {
    for (auto& go : notGetList) Show(go, false);
    return;
  }
  active = m.owned;
  ui::kit::SetLabel(iname.get(), m.name);
  ui::kit::SetLabel(desc.get(), m.desc);
  type = m.type;
  now = m.now;
  need = m.need;
  descbak = m.descbak;
  for (auto& go : notGetList) Show(go, !m.owned);
  // For example, a type 0 skin that needs 10 with now at 12 is ready but not yet owned, so the bar
  // gives way to the claim text.
  if (!m.owned && m.type == 0 && m.need > 0 && m.now >= m.need) {
    // The level is reached: the claim button grants it.
    Show(pbar, false);
    Show(desc, true);
    ui::kit::SetLabel(desc.get(), ui::kit::Tr("READY_TO_CLAIM"));
  } else if (!m.owned) {
    Show(pbar, m.showBar);
    // The description also appears when there is no bar, so the cell of an unowned skin always
    // explains something.
    Show(desc, m.showDesc || !m.showBar);
    ballfx::SetFill(process.get(), m.fill);
    if (engine::Transform* rate = pbar ? pbar->transform()->Find("rate") : nullptr) {
      ui::kit::SetLabel(rate->gameObject(), ui::Cat(ui::Cat("", m.now) + "/", m.need));
    }
  } else {
    // An owned skin needs no condition: the cell shows its name only.
    Show(pbar, false);
    Show(desc, false);
  }
  Show(choose, m.equipped);
}

// --- The list.

void SkinSetting::Start() { UpdateCells(true); }

// The first enabling comes before Start, which builds the list itself; without this test the cells
// would be built twice.
void SkinSetting::OnEnable() {
  if (hasStartedOnce_) UpdateCells(false);
}

// Throws away all cells and builds new ones, so any CSCell pointer taken before the call is stale
// after it. Without an item list it does nothing, and hasStartedOnce_ stays false.
void SkinSetting::UpdateCells(bool notify) {
  GameObject* list = itemList.get();
  if (!list) return;
  engine::Transform* t = list->transform();
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // cells() skips inactive children, so the old cells drop out at once although they are still
    // in the tree.
    child->SetActive(false);
    engine::Object::Destroy(child);  // at the end of the frame: a cell's own button may be running
  }
  const CSV& skins = GameConfig::skindata();
  for (int row = 1; row <= skins.length; ++row) {
    GameObject* cellObject = engine::Object::Instantiate(itemCell, t);
    if (!cellObject) break;
    copyLast = cellObject;
    isChange = notify;
    if (auto* cell = cellObject->GetComponent<CSCell>()) cell->Apply(ui::BuildSkinCell(skins, row));
  }
  // Three columns of 300 with two gaps of 24 make the grid 948 wide.
  ui::kit::LayoutGrid(list, 3, {300.0f, 380.0f}, {24.0f, 24.0f});
  hasStartedOnce_ = true;
  RefreshClaimButton();
}

std::vector<CSCell*> SkinSetting::cells() const {
  std::vector<CSCell*> out;
  if (!itemList) return out;
  engine::Transform* t = itemList->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* cell = child->GetComponent<CSCell>()) out.push_back(cell);
  }
  return out;
}

// An owned skin is equipped and the list redrawn to move the mark; cell must not be used after
// UpdateCells, which retires it. Any other open cell only shows its progress, with the values
// Apply stored in it.
void SkinSetting::onClickCell(CSCell* cell) {
  if (!cell || !cell->open || cell->id < 0) return;
  if (cell->active) {
    SetSkin(cell->id);
    UpdateCells(false);
    if (BallController* ball = BallController::Instance()) ballfx::PlaySound(ball->diamondSound.get());
  } else if (UI* ui = UI::Instance()) {
    if (ui->panels.skinProgress) ui->panels.skinProgress->Open(cell->id, cell->now, cell->need, cell->descbak);
  }
}

void SkinSetting::SetSkin(int id) {
  SkinsListInfo* models = Models();
  if (!models) {
    engine::Log::Warning("[Skins] no \"SkinsList\" in the scene");
    return;
  }
  // With 5 models the valid ids are 0 to 4; anything else is refused before the profile is
  // touched.
  if (id < 0 || id >= static_cast<int>(models->Skins.size())) {
    engine::Log::Warning(ui::Cat("[Skins] no skin model ", id));
    return;
  }
  BaseProfile::UISetSkin(id);
}

// Only looks and reports 0 when nothing is recorded; unlike NowSkinIndex::Get it creates no
// holder.
int SkinSetting::GetSkin() const {
  GameObject* holder = engine::Scene::Find("NowSkinIndex");
  auto* index = holder ? holder->GetComponent<NowSkinIndex>() : nullptr;
  return index ? index->NowIndex : 0;
}

void SkinSetting::CheckSkin() {
  const CSV& skins = GameConfig::skindata();
  // Read before the grant: once the skins are granted they are no longer waiting to be claimed,
  // and the message would have no names to list.
  const std::vector<int> claimed = ui::LevelSkinsToClaim(skins);
  if (ui::GrantLevelSkins(skins) > 0) {
    std::string names;
    for (int id : claimed) names += (names.empty() ? "" : ", ") + ui::SkinName(skins, id);
    if (UI* ui = UI::Instance()) {
      ui->panels.messageBox->Inform(ui::kit::Tr("SKINS_UNLOCKED", names), ui::kit::Tr("NEW_SKIN"), [] {
        if (UI* menu = UI::Instance()) menu->OpenSkinBox();
      });
    }
  }
  UpdateCells(false);
}

// The button is a sibling named "checkSkin", not a child. It can be pressed only while a level
// skin is waiting; otherwise its caption gives the level of the next one, or says that all are
// done when NextLevelSkinAt returns 0 or less.
void SkinSetting::RefreshClaimButton() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* claim = parent ? parent->Find("checkSkin") : nullptr;
  auto* button = claim ? claim->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  const CSV& skins = GameConfig::skindata();
  const bool any = !ui::LevelSkinsToClaim(skins).empty();
  button->SetInteractable(any);
  // Nothing to claim: the button says why and when the next one comes.
  const int next = ui::NextLevelSkinAt(skins);
  ui::kit::SetLabel(claim->gameObject(), any ? ui::kit::Tr("CHECK_SKINS")
                                             : next > 0 ? ui::kit::Tr("CLAIM_NEXT_AT", std::to_string(next))
                                                        : ui::kit::Tr("CLAIM_ALL_DONE"));
}

// The component is searched upwards from the tapped object, so a tap reported by a child of the
// cell would work as well.
void SkinChooseOnClick::OnClickSkin(GameObject* tapped) {
  CSCell* cell = tapped ? tapped->GetComponentInParent<CSCell>() : nullptr;
  GameObject* host = engine::Scene::Find("backgroundSkin");
  auto* list = host ? host->GetComponent<SkinSetting>() : nullptr;
  if (cell && list) list->onClickCell(cell);
}

// --- The models.

NowSkinIndex* NowSkinIndex::Get(int initial) {
  // An existing holder wins, and initial is then ignored; it counts only when the holder is first
  // made.
  if (GameObject* holder = engine::Scene::Find("NowSkinIndex")) {
    if (auto* index = holder->GetComponent<NowSkinIndex>()) return index;
  }
  GameObject* holder = GameObject::Create("NowSkinIndex");
  // Keeps the holder, and with it the shown index, alive when another scene is loaded.
  engine::Object::DontDestroyOnLoad(holder);
  auto* index = holder->AddComponent<NowSkinIndex>();
  index->NowIndex = initial;
  return index;
}

// The hooks capture nothing and look their objects up by name at each call, so they cannot hold on
// to a destroyed list; when the object is absent they return false or do nothing.
void SkinModelList::Awake() {
  BaseProfile::showSkinModel = [](int id) {
    GameObject* list = engine::Scene::Find("SkinsList");
    auto* models = list ? list->GetComponent<SkinModelList>() : nullptr;
    return models && models->ShowModel(id);
  };
  BaseProfile::onSkinDataChanged = [] {
    GameObject* host = engine::Scene::Find("backgroundSkin");
    if (auto* list = host ? host->GetComponent<SkinSetting>() : nullptr) list->UpdateCells(false);
  };
}

void SkinModelList::OnDestroy() {
  BaseProfile::showSkinModel = nullptr;
  BaseProfile::onSkinDataChanged = nullptr;
}

// Returns false and changes nothing when the id has no model. Otherwise exactly one model ends up
// active, and the index is updated to match.
bool SkinModelList::ShowModel(int id) {
  auto* models = GetComponent<SkinsListInfo>();
  if (!models || id < 0 || id >= static_cast<int>(models->Skins.size()) || !models->Skins[id]) return false;
  NowSkinIndex* index = NowSkinIndex::Get(0);
  const int shown = index->NowIndex;
  if (shown >= 0 && shown < static_cast<int>(models->Skins.size()) && models->Skins[shown]) {
    // If the wanted model is already the shown one, it is switched off here and on again below.
    models->Skins[shown]->SetActive(false);
  }
  // Also hides models that the index does not know about, such as ones left active in the scene.
  for (auto& model : models->Skins) {
    if (model && model != models->Skins[id]) model->SetActive(false);
  }
  models->Skins[id]->SetActive(true);
  if (auto* effect = models->Skins[id]->GetComponent<ActiveSkinEffect>()) effect->ActiveSkin();
  index->NowIndex = id;
  return true;
}

void SkinModelList::Start() {
  const int stored = ringfall::profile::kCurrentSkin.Get();
  // The saved skin matters only when the holder is new; after a later scene load the remembered
  // index decides.
  NowSkinIndex* index = NowSkinIndex::Get(stored);
  auto* models = GetComponent<SkinsListInfo>();
  if (!models || models->Skins.empty()) return;
  int id = index->NowIndex;
  if (id < 0 || id >= static_cast<int>(models->Skins.size())) {
    // Only the shown index falls back to 0; the saved skin is not rewritten here.
    engine::Log::Warning(ui::Cat("[Skins] shown skin ", id) + " has no model; showing skin 0");
    id = 0;
  }
  index->NowIndex = id;
  ShowModel(id);
}
