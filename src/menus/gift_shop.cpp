/*
 * Drives the shop's gift pages: loads the gift table, builds a cell for each listed bundle,
 * handles a tap on a cell, and switches the shop's tabs. Data runs from GiftTable through
 * GiftList::Add into GiftCell::Set, which keeps its own copy of the bundle. GiftCell::Buy leaves
 * payment and rewards to the shop rules, then has GiftList rebuild itself with the page type it
 * remembers. The limited-time offer and the VIP purchase work apart from that list and share only
 * the profile and the menu router.
 */
#include "menus/gift_shop.h"

#include <string>

#include "ball/fx.h"
#include "data/csv.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"
#include "menus/gift_shop_rules.h"
#include "menus/menu_router.h"
#include "menus/seen_ads.h"
#include "menus/skin_catalog.h"
#include "menus/skin_looks.h"
#include "menus/text_cat.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

using engine::GameObject;

// Gives null both for a null object and for a path that isn't found, so callers can treat a part
// missing from the cell template as optional.
GameObject* Child(GameObject* go, std::string_view path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void DiamondSound() {
  if (BallController* ball = BallController::Instance()) ballfx::PlaySound(ball->diamondSound.get());
}

// The sprite of a reward's icon.
std::string RewardIcon(GiftItemType type, int value) {
  switch (type) {
    case GiftItemType::Removead:
      return "icon_no_ads";
    case GiftItemType::Coin:
      return "coin";
    case GiftItemType::Crown:
      return "crown";
    case GiftItemType::Spirit:
      return "stamina";
    case GiftItemType::Revive:
      return "heart";
    case GiftItemType::InfiniteSpirit:
      return "stamina";
    case GiftItemType::InfiniteRevive:
      return "heart";
    case GiftItemType::Skin:
      // Skin rewards count from 1 and skin ids from 0, so a value of 3 asks for the icon of skin
      // 2.
      return ringfall::menus::SkinIconName(value - 1);
    default:
      return "";
  }
}

}  // namespace

// --- GiftTable.

GiftTable* GiftTable::Instance() { return instance_.get(); }

void GiftTable::Awake() { instance_ = this; }

void GiftTable::OnDestroy() {
  // Clears the shared pointer only if it still names this table, so a newer instance that has
  // already run Awake stays registered.
  if (instance_.get() == this) instance_.reset();
}

const std::vector<GiftBundle>& GiftTable::Gifts() {
  if (!loaded_) {
    // Set before the attempt, so a table that fails to load is reported once and the list stays
    // empty instead of being retried on each call.
    loaded_ = true;
    CSV table;
    const auto bytes = engine::Resources::Load(text);
    if (!bytes || !table.loadDataPublic(*bytes)) {
      engine::Log::Error("[Shop] gift table \"" + text + "\" could not be loaded; the gift list is empty");
    } else {
      gifts_ = ringfall::menus::ParseGiftTable(table);
    }
  }
  return gifts_;
}

// --- A cell.

void GiftCell::Set(const GiftBundle& gift) {
  config = gift;
  GameObject* go = gameObject();
  GameObject* money = Child(go, "money");
  GameObject* moneyIcon = Child(go, "moneyIcon");
  std::string price, icon;
  const GiftPrice& m = gift.money;
  // Only one price is shown, the first that isn't zero in the order money, stamina, crowns, coins,
  // videos. A bundle costing 5 crowns and 100 coins shows 5 with the crown icon, though Pay
  // charges both.
  if (m.usemoney != 0.0f) {
    price = "$";
    price += ringfall::menus::PriceText(m.usemoney);
  } else if (m.usespirit != 0) {
    price = std::to_string(m.usespirit);
    icon = "stamina";
  } else if (m.usecrown != 0) {
    price = std::to_string(m.usecrown);
    icon = "crown";
  } else if (m.usecoin != 0) {
    price = std::to_string(m.usecoin);
    icon = "coin";
  } else if (m.seead != 0) {
    price = ringfall::menus::Tr("FORFREE");
    icon = "icon_video";
  }
  ringfall::menus::SetLabel(money, price);
  if (moneyIcon) {
    // Real-money prices, and bundles with no price at all, leave the icon name empty, which hides
    // the icon.
    moneyIcon->SetActive(!icon.empty());
    if (auto* image = moneyIcon->GetComponent<engine::Image>()) image->sprite = icon;
  }
  // A count such as "x3" appears only for a single reward; with several, no one number would fit
  // and the name label reads as a bundle instead.
  if (GameObject* count = Child(go, "count")) {
    const auto& rewards = gift.item._typecounts;
    ringfall::menus::SetLabel(count,
                              rewards.size() == 1 ? ringfall::menus::Cat("x", rewards.begin()->second) : std::string());
  }
  if (GameObject* icons = Child(go, "itemIcon")) {
    const int n = static_cast<int>(gift.item._typecounts.size());
    int i = 0;
    for (const auto& [type, value] : gift.item._typecounts) {
      const std::string sprite = RewardIcon(type, value);
      if (type == GiftItemType::Skin && (value - 1 < 0 || value - 1 >= ringfall::menus::kSkinCount)) continue;
      // Centres the row of icons at a pitch of 96: three rewards sit at -96, 0 and 96, two at -48
      // and 48.
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 96.0f;
      ringfall::menus::Picture("icon", icons, {88.0f, 88.0f}, {x, 0.0f}, sprite);
      ++i;
    }
  }
  ringfall::menus::SetLabel(Child(go, "name"),
                            gift.item._typecounts.size() > 1 ? ringfall::menus::Tr("BUNDLE") : std::string());
}

// Reads the bundle that Set stored, so Set has to run before this. GiftList::Add calls it right
// after creating the cell.
void GiftCell::Start() {
  GameObject* go = gameObject();
  if (config.img > 0) {
    if (auto* image = go->GetComponent<engine::Image>())
      image->color = config.img == 1 ? engine::Color{0.92f, 0.95f, 1.0f, 1.0f}
                                     : engine::Color{1.0f, 0.95f, 0.84f, 1.0f};
  }
  // A bundle paid in videos keeps its "free" price with the video icon, so
  // the player sees what a tap does, and shows its count of videos below.
  if (config.money.seead > 0) {
    if (GameObject* limit = Child(go, "limitText")) {
      limit->SetActive(true);
      if (auto* counter = limit->GetComponent<SeenAdsLabel>()) {
        counter->gift = config;
        counter->Refresh();
      }
    }
  }
}

// Takes one of two paths. A bundle priced in videos plays one and finishes in the callback; any
// other is paid and granted at once through BuyGift.
void GiftCell::Buy() {
  if (config.money.seead > 0) {
    MenuRouter* ui = MenuRouter::Instance();
    if (!ui || !ui->ads) return;
    ui->PlayClick();
    const GiftBundle gift = config;  // the cell may be gone when the video ends
    // The callback holds the bundle by value and not the cell, and looks the menu router up again
    // when it runs. Touching a member of the cell in here could reach a destroyed object.
    ui->ads->ShowRewardVideo("FreeGift", [gift] {
      const ringfall::menus::SeenAdResult result = ringfall::menus::AddSeenAd(gift);
      if (result == ringfall::menus::SeenAdResult::Refused) return;
      DiamondSound();
      // Counted means this video went toward the total but more are needed, so only the progress
      // is shown and the list is left as it is.
      if (result == ringfall::menus::SeenAdResult::Counted) {
        ShowTip(ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(
            "VIDEOS_WATCHED", std::to_string(ringfall::menus::SeenAdCount(gift.nID)),
            std::to_string(gift.money.seead)));
        return;
      }
      ShowTip(ringfall::menus::Tr("REWARD_RECEIVED"));
      MenuRouter* menu = MenuRouter::Instance();
      if (auto* list = menu && menu->giftList ? menu->giftList->GetComponent<GiftList>() : nullptr) {
        // A list that isn't on screen is not rebuilt; ShowShop calls Add anyway when the page is
        // next opened.
        if (list->gameObject()->activeInHierarchy()) list->Add(list->type);  // a bundle at its limit goes
      }
    });
    return;
  }
  if (!ringfall::menus::BuyGift(config)) {
    // A real-money price can never be paid here, so it gets its own message instead of the one
    // about too small a balance.
    if (config.money.usemoney > 0.0f || config.money.seead > 0) {
      ShowTip(ringfall::menus::Tr("NOT_FOR_SALE"));
    } else {
      ShowTip(ringfall::menus::Tr("NOT_ENOUGH"));
    }
    DiamondSound();
    return;
  }
  DiamondSound();
  ShowTip(ringfall::menus::Tr("PURCHASED"));
  // A bundle that reached its limit leaves the list.
  MenuRouter* ui = MenuRouter::Instance();
  // This marks the very cell whose Buy is running for destruction. It works because Destroy waits
  // until the end of the frame, so no deferral may be dropped from Add.
  if (auto* list = ui && ui->giftList ? ui->giftList->GetComponent<GiftList>() : nullptr) list->Add(list->type);
}

// --- The list.

void GiftList::Add(int value) {
  // Remembered even if the rebuild stops below, since Buy passes it back in to refresh the same
  // page.
  type = value;
  GiftTable* config = GiftTable::Instance();
  GameObject* parent = layout.get();
  if (!config || !parent) {
    engine::Log::Warning("[Shop] the gift list has no table or no list parent");
    return;
  }
  engine::Transform* t = parent->transform();
  // Indexing upward is sound because destroyed children stay in the parent until the frame ends.
  // With immediate removal, every second child would be skipped.
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (child->CompareTag("ignore")) continue;
    // Hidden at once because the old cell outlives this call; cells() also uses this to leave it
    // out.
    child->SetActive(false);
    engine::Object::Destroy(child);  // at the end of the frame: a cell's own button may be running
  }
  for (const GiftBundle& gift : config->Gifts()) {
    if (!ringfall::menus::GiftListed(gift, value)) continue;
    GameObject* cell = engine::Object::Instantiate(config->cellTemplate, t);
    if (!cell) break;
    if (auto* item = cell->GetComponent<GiftCell>()) item->Set(gift);
  }
  ringfall::menus::LayoutGrid(parent, 1, {960.0f, 220.0f}, {0.0f, 24.0f});
}

std::vector<GiftCell*> GiftList::cells() const {
  std::vector<GiftCell*> out;
  if (!layout) return out;
  engine::Transform* t = layout->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Right after Add, the old and new cells share the parent, so the outgoing ones have to be
    // filtered out here.
    if (!child->activeSelf() || child->isDestroying()) continue;
    if (auto* item = child->GetComponent<GiftCell>()) out.push_back(item);
  }
  return out;
}

void GiftList::Close() {
  MenuRouter* ui = MenuRouter::Instance();
  if (ui) {
    // Opening the shop hid the round panel, so it comes back during a round or after a death;
    // while waiting for a round, the home panel is shown instead.
    if (BallController::roundState.state == BallController::PlayState::Playing ||
        BallController::roundState.state == BallController::PlayState::Dead)
      ringfall::menus::ShowPanel(ui->panels.round, true);
    if (BallController::roundState.state == BallController::PlayState::Waiting)
      ringfall::menus::ShowPanel(ui->panels.home, true);
    ui->CloseSecondLevel();
  }
}

// --- The limited-time offer.

void LimitedOfferCountdown::Start() {
  countdown_.Load();
  Show(closeButton, false);
}

void LimitedOfferCountdown::Update() {
  // Owning bundle 12 or 18 ends the offer on the next update, whatever time is left.
  const bool bought = ringfall::profile::Current().shopPurchases[12] > 0 ||
                      ringfall::profile::Current().shopPurchases[18] > 0;
  const bool running = countdown_.Tick(engine::Time::deltaTime, bought);
  if (countdown_.closeButtonShown()) Show(closeButton, true);
  // Runs after Tick, so the labels show this frame's time, and the closing text is written before
  // the panel hides below.
  for (auto& label : timeLabels) ringfall::menus::SetLabel(label.get(), countdown_.label());
  if (!running) gameObject()->SetActive(false);
}

// --- The shop panel.

void ShopPanel::ShowTabsFor(int value) {
  // Each page shows its own "Back" object and hides its own "Bt" one, while the other two do the
  // reverse. The gift-named pair belongs to the skin page and the shop-named pair to the gift
  // page.
  const bool skinPage = value == 1, giftPage = value == 0, freePage = value == 2;
  Show(shopBack, giftPage);
  Show(giftBack, skinPage);
  Show(freeBack, freePage);
  Show(shopBt, !giftPage);
  Show(giftBt, !skinPage);
  Show(freeBt, !freePage);
}

void ShopPanel::ShowGift() {
  MenuRouter* ui = MenuRouter::Instance();
  if (ui) ui->OpenSecondLevel();
  if (ui) ringfall::menus::ShowPanel(ui->panels.round, false);
  Show(panel, true);
  Show(shopObj, false);
  ShowTabsFor(1);
  Show(skinList, true);
}

void ShopPanel::ShowShop(int value) {
  MenuRouter* ui = MenuRouter::Instance();
  if (ui) ui->OpenSecondLevel();
  Show(panel, true);
  Show(shopObj, true);
  if (auto* list = giftList ? giftList->GetComponent<GiftList>() : nullptr) list->Add(value);
  if (ui) ringfall::menus::ShowPanel(ui->panels.round, false);
  Show(skinList, false);
  // The list takes any bundle type, but the tabs know only two looks here: free videos, or gifts
  // for everything else.
  ShowTabsFor(value == ringfall::menus::kVideoBundles ? 2 : 0);
}

void VipPurchase::Buy() {
  // Stored before the VIP panel refreshes, so a refresh that reads the profile already finds the
  // purchase.
  ringfall::profile::Current().Set("vip", 1);
  Show(vipButton, false);
  gameObject()->SetActive(false);
  DiamondSound();
  if (MenuRouter* ui = MenuRouter::Instance(); ui && ui->panels.vip) ui->panels.vip->Refresh();
  ShowTip(ringfall::menus::Tr("PURCHASED"));
}

}  // namespace ringfall::menus
