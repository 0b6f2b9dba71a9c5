/*
 * Fills and runs the top-up panel. ShowType reads the counts, texts and sprite of one type,
 * replaces the old rows with new cells and opens the panel; the next Update lays the grid out. A
 * press on a cell's text button credits the amount according to the type, then closes the panel
 * through the cell's shop reference. One integer selects the counts, the sprite, the title and the
 * BuyType, so these orders have to agree.
 */
#include "ui/tili_add_child.h"

#include <cstdint>
#include <string>

#include "ball/fx.h"
#include "round/ball_controller.h"
#include "data/base_profile.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/menu_controller.h"
#include "ui/widget_kit.h"
#include "ui/text_cat.h"

using ringfall::round::BallController;

using engine::GameObject;

namespace {

// Gives null for a null object as well as for a path that is not found.
GameObject* Child(GameObject* go, std::string_view path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void initBuyCellItem::setValue(BuyType bT, int TiliCount, const std::string& buyText, const std::string& sprite) {
  _bt = bT;
  _Count = TiliCount;
  GameObject* go = gameObject();
  GameObject* text = Child(go, "text");
  ui::kit::SetLabel(text, buyText);
  ui::kit::SetLabel(Child(go, "count"), ui::Cat("X", TiliCount));
  if (GameObject* icon = Child(go, "icon")) {
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
  }
  if (auto* button = text ? text->GetComponent<engine::Button>() : nullptr) {
    // Without this, calling setValue twice would leave two listeners, and one press would buy
    // twice.
    button->onClick.RemoveAllListeners();
    // The listener tests this reference at press time, so a press does nothing once it is null.
    engine::Ref<initBuyCellItem> self(this);
    button->onClick.AddListener([self] {
      if (initBuyCellItem* cell = self.get()) cell->buy();
    });
  }
}

void initBuyCellItem::buy() {
  switch (_bt) {
    case Tili:
      BaseProfile::AddUserSprite(_Count, false);
      break;
    case Revive:
      BaseProfile::AddRiviveMoney(_Count);
      break;
    case Coin:
      // Subtracting before comparing avoids overflow in the sum: with _Count 100, a balance above
      // INT32_MAX - 100 is stored as INT32_MAX.
      BallController::SetStoredInt("coin", BaseProfile::currentCoin > INT32_MAX - _Count ? INT32_MAX : BaseProfile::currentCoin + _Count);
      break;
  }
  // ShowType sets shop; a cell without it still credits the amount but closes nothing.
  if (GameObject* panel = shop.get()) {
    if (auto* owner = panel->GetComponent<TiliAddChild>()) owner->Close();
  }
  if (BallController* ball = BallController::Instance()) ballfx::PlaySound(ball->diamondSound.get());
}

BuyConfigInstance BuyConfig::GetConfig(int type) const {
  BuyConfigInstance config;
  const std::vector<int>* counts = type == 0 ? &TCounts_0 : type == 1 ? &TCounts_1 : type == 2 ? &TCounts_2 : nullptr;
  // An unknown type yields a default config and a warning.
  if (!counts) {
    engine::Log::Warning(ui::Cat("[TopUp] no resource type ", type));
    return config;
  }
  config.counts = *counts;
  config.texts = TTexts;
  // With two sprites, type 2 gets an empty name but keeps its counts.
  config.sprite = type < static_cast<int>(TSprites.size()) ? TSprites[type] : std::string();
  config.len = static_cast<int>(counts->size());
  return config;
}

void TiliAddChild::ShowType(int type) {
  auto* buyConfig = GetComponent<BuyConfig>();
  if (!buyConfig || type < 0 || type >= static_cast<int>(Titiles.size())) {
    engine::Log::Warning(ui::Cat("[TopUp] no top-up for type ", type));
    return;
  }
  const BuyConfigInstance config = buyConfig->GetConfig(type);
  if (GameObject* list = listParent.get()) {
    engine::Transform* t = list->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) {
      GameObject* child = t->GetChild(i)->gameObject();
      // Deactivated before Destroy, so cells() skips the old rows even while they are still
      // children.
      child->SetActive(false);
      engine::Object::Destroy(child);
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* cell = engine::Object::Instantiate(ItemCell, t);
      if (!cell) break;
      copyLast = cell;
      auto* item = cell->GetComponent<initBuyCellItem>();
      if (!item) continue;
      item->shop = gameObject();
      // A row beyond the config still appears: with two counts, the third gets 0.
      const int count = i < config.len ? config.counts[static_cast<size_t>(i)] : 0;
      const std::string text = i < static_cast<int>(config.texts.size()) ? config.texts[static_cast<size_t>(i)] : "";
      item->setValue(static_cast<initBuyCellItem::BuyType>(type), count, text, config.sprite);
    }
    isChange = true;
  }
  ui::kit::SetLabel(title.get(), ui::kit::Tr(kTitleKeys[static_cast<size_t>(type)]));
  UI* ui = UI::Instance();
  if (ui) ui->OpenSecondBox();
  if (ui) ui::ShowPanel(ui->panels.round, false);
  gameObject()->SetActive(true);
}

void TiliAddChild::Update() {
  // The flag limits the layout to one run per ShowType and not one per frame.
  if (!isChange) return;
  isChange = false;
  ui::kit::LayoutGrid(listParent.get(), 1, {860.0f, 200.0f}, {0.0f, 30.0f});
}

std::vector<initBuyCellItem*> TiliAddChild::cells() const {
  std::vector<initBuyCellItem*> out;
  if (!listParent) return out;
  engine::Transform* t = listParent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* item = child->GetComponent<initBuyCellItem>()) out.push_back(item);
  }
  return out;
}

void TiliAddChild::Close() {
  UI* ui = UI::Instance();
  // ShowType hid the round panel; it comes back only when a round is being played or the ball is
  // dead.
  if (ui && (BallController::roundState.state == BallController::PlayState::Playing || BallController::roundState.state == BallController::PlayState::Dead)) ui::ShowPanel(ui->panels.round, true);
  gameObject()->SetActive(false);
  if (ui) ui->CloseSecondBox();
}
