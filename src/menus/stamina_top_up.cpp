/*
 * Offers three amounts of one resource and gives out the one pressed. ShowType takes the amounts
 * from the TopUpTable on the same object, rebuilds the list of cells and opens the panel; a press
 * runs TopUpCell::buy, which adds the resource and closes the panel again. The type number links
 * it all: it indexes the titles and sprites, picks the counts and is cast to BuyType, so these
 * must keep the same order.
 */
#include "menus/stamina_top_up.h"

#include <cstdint>
#include <string>

#include "ball/fx.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "menus/menu_router.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

using engine::GameObject;

namespace {

// Gives null for a null object as well as for a path that is not found, so callers check one
// result.
GameObject* Child(GameObject* go, std::string_view path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void TopUpCell::setValue(BuyType bT, int TiliCount, const std::string& buyText, const std::string& sprite) {
  _bt = bT;
  _Count = TiliCount;
  GameObject* go = gameObject();
  GameObject* text = Child(go, "text");
  ringfall::menus::SetLabel(text, buyText);
  ringfall::menus::SetLabel(Child(go, "count"), ringfall::menus::Cat("X", TiliCount));
  if (GameObject* icon = Child(go, "icon")) {
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
  }
  if (auto* button = text ? text->GetComponent<engine::Button>() : nullptr) {
    // Old listeners go first, so a cell that is set twice still buys once per press. The button
    // sits on the "text" child, not on the cell itself.
    button->onClick.RemoveAllListeners();
    engine::Ref<TopUpCell> self(this);
    button->onClick.AddListener([self] {
      if (TopUpCell* cell = self.get()) cell->buy();
    });
  }
}

void TopUpCell::buy() {
  switch (_bt) {
    case Tili:
      ringfall::profile::Current().AddStamina(_Count, false);
      break;
    case Revive:
      ringfall::profile::Current().AddReviveMoney(_Count);
      break;
    case Coin:
      // The limit is tested before adding, so the sum cannot overflow for a _Count of 0 or more:
      // with 2147483600 coins and a _Count of 100 the result is held at INT32_MAX.
      BallController::SetStoredInt("coin", ringfall::profile::Current().coins > INT32_MAX - _Count
                                               ? INT32_MAX
                                               : ringfall::profile::Current().coins + _Count);
      break;
  }
  // The panel is reached through `shop`, which ShowType sets on each cell; without it the resource
  // is still given but nothing closes.
  if (GameObject* panel = shop.get()) {
    if (auto* owner = panel->GetComponent<StaminaTopUp>()) owner->Close();
  }
  if (BallController* ball = BallController::Instance()) ballfx::PlaySound(ball->diamondSound.get());
}

TopUpOffer TopUpTable::GetConfig(int type) const {
  TopUpOffer config;
  const std::vector<int>* counts = type == 0 ? &TCounts_0 : type == 1 ? &TCounts_1 : type == 2 ? &TCounts_2 : nullptr;
  if (!counts) {
    engine::Log::Warning(ringfall::menus::Cat("[TopUp] no resource type ", type));
    return config;
  }
  config.counts = *counts;
  config.texts = captions;
  // Negative types have already returned above, so the upper bound is enough here. A missing
  // sprite gives an empty name.
  config.sprite = type < static_cast<int>(TSprites.size()) ? TSprites[type] : std::string();
  config.len = static_cast<int>(counts->size());
  return config;
}

void StaminaTopUp::ShowType(int type) {
  auto* buyConfig = GetComponent<TopUpTable>();
  // This range check also covers the index into kTitleKeys and the cast to BuyType further down.
  if (!buyConfig || type < 0 || type >= static_cast<int>(Titiles.size())) {
    engine::Log::Warning(ringfall::menus::Cat("[TopUp] no top-up for type ", type));
    return;
  }
  const TopUpOffer config = buyConfig->GetConfig(type);
  if (GameObject* list = listParent.get()) {
    engine::Transform* t = list->transform();
    // Goes from the last child to the first, so a child leaving the list would not shift those
    // still to visit. Hiding each one before Destroy keeps it out of view and out of cells().
    for (int i = t->childCount() - 1; i >= 0; --i) {
      GameObject* child = t->GetChild(i)->gameObject();
      child->SetActive(false);
      engine::Object::Destroy(child);
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* cell = engine::Object::Instantiate(ItemCell, t);
      if (!cell) break;
      copyLast = cell;
      auto* item = cell->GetComponent<TopUpCell>();
      if (!item) continue;
      item->shop = gameObject();
      // A table with fewer than three entries still yields three cells, the extra ones with a
      // count of 0 or no text. Type 1 with the default table gives 100, 300 and 800.
      const int count = i < config.len ? config.counts[static_cast<size_t>(i)] : 0;
      const std::string text = i < static_cast<int>(config.texts.size()) ? config.texts[static_cast<size_t>(i)] : "";
      item->setValue(static_cast<TopUpCell::BuyType>(type), count, text, config.sprite);
    }
    // The grid is laid out in the next Update, not here, and once per rebuild.
    isChange = true;
  }
  ringfall::menus::SetLabel(title.get(), ringfall::menus::Tr(kTitleKeys[static_cast<size_t>(type)]));
  MenuRouter* ui = MenuRouter::Instance();
  if (ui) ui->OpenSecondLevel();
  if (ui) ringfall::menus::ShowPanel(ui->panels.round, false);
  gameObject()->SetActive(true);
}

void StaminaTopUp::Update() {
  if (!isChange) return;
  isChange = false;
  ringfall::menus::LayoutGrid(listParent.get(), 1, {860.0f, 200.0f}, {0.0f, 30.0f});
}

// Skips hidden cells and those being destroyed, since cells from an earlier ShowType may still
// hang under the list.
std::vector<TopUpCell*> StaminaTopUp::cells() const {
  std::vector<TopUpCell*> out;
  if (!listParent) return out;
  engine::Transform* t = listParent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* item = child->GetComponent<TopUpCell>()) out.push_back(item);
  }
  return out;
}

// Undoes what ShowType did to the menu. The round page comes back only in Playing or Dead; in
// other states it stays hidden.
void StaminaTopUp::Close() {
  MenuRouter* ui = MenuRouter::Instance();
  if (ui && (BallController::roundState.state == BallController::PlayState::Playing ||
             BallController::roundState.state == BallController::PlayState::Dead))
    ringfall::menus::ShowPanel(ui->panels.round, true);
  gameObject()->SetActive(false);
  if (ui) ui->CloseSecondLevel();
}

}  // namespace ringfall::menus
