// The menu's panels: shop, top-up, hell mode, seven-day rewards,
// revive offer, pause, skin progress, the small info panels, the message
// box and the floating tip.

#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/coming_soon.h"
#include "menus/daily_rewards.h"
#include "menus/gift_shop.h"
#include "menus/gift_shop_rules.h"
#include "menus/hell_stage_list.h"
#include "menus/menu_router.h"
#include "menus/menu_scene_parts.h"
#include "menus/page_dots.h"
#include "menus/panel_card.h"
#include "menus/revive_offer.h"
#include "menus/simulated_store.h"
#include "menus/skin_list.h"
#include "menus/stamina_top_up.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace ringfall::menus {
namespace {

using engine::GameObject;
using engine::Vector2;

// Button actions outlive this build step, so they look the router up when pressed instead of
// capturing the one passed to the builder.
template <class F>
std::function<void()> OnUi(F f) {
  return [f] {
    if (MenuRouter* ui = MenuRouter::Instance()) f(*ui);
  };
}

// Goes through the router's shopBox handle, so it gives null until BuildShop has set it or once
// the box is gone.
ShopPanel* Shop() {
  MenuRouter* ui = MenuRouter::Instance();
  return ui && ui->shopBox ? ui->shopBox->GetComponent<ShopPanel>() : nullptr;
}

}  // namespace

// Builds the shop hidden: a title, tabs and a wallet line shared by the gift page and the skin
// page, which also start hidden. Handles go to the router for the wallet numbers and lists, and to
// ShopPanel for what the tabs switch.
void BuildShop(MenuRouter& ui, GameObject* secondBox) {
  GameObject* box = Fill("ShopBox", secondBox, false);
  const Vector2 size{1020.0f, 1720.0f};
  GameObject* card = Card(box, size, {0.0f, -60.0f});
  auto* control = box->AddComponent<ShopPanel>();
  ui.shopBox = box;
  control->panel = box;
  ui.shopTitle = Label("title", card, {700.0f, 100.0f}, {0.0f, 770.0f}, Tr("SHOP"), 72, kInk)->gameObject();
  CloseButton(card, size, OnUi([](MenuRouter& u) { u.CloseShop(0); }));
  ui.skinsComingSoon = BuildComingSoonBadge(card, {-370.0f, 790.0f});

  // Tabs: the page shown has a lit tab; the other page's tab is a button.
  struct Tab {
    const char* name;
    const char* caption;
    float x;
    // These point at ShopPanel fields, so the loop below can store each new button straight into
    // the panel.
    engine::Ref<GameObject>* lit;
    engine::Ref<GameObject>* button;
    std::function<void()> open;
  };
  // The field names run against the captions: the skin tab uses giftBack, giftBt and ShowGift,
  // while the gift tab uses shopBack, shopBt and ShowShop.
  const Tab tabs[] = {
      {"skinTab", "SKINS", -320.0f, &control->giftBack, &control->giftBt,
       [] {
         if (auto* s = Shop()) s->ShowGift();
       }},
      {"giftTab", "GIFTS", 0.0f, &control->shopBack, &control->shopBt,
       [] {
         // -1 asks for the bundles without an ad price; the free tab passes kVideoBundles for
         // those with one, so one method serves both tabs.
         if (auto* s = Shop()) s->ShowShop(-1);
       }},
      {"freeTab", "FORFREE", 320.0f, &control->freeBack, &control->freeBt,
       [] {
         if (auto* s = Shop()) s->ShowShop(kVideoBundles);
       }},
  };
  // Both versions of a tab sit at the same place, the lit one without an action, so only one of
  // them should show at a time. Tabs are 300 wide and 320 apart, leaving a gap of 20.
  for (const Tab& tab : tabs) {
    *tab.lit = Btn(std::string(tab.name) + "On", card, {300.0f, 110.0f}, {tab.x, 640.0f}, "button_yellow",
                   Tr(tab.caption), nullptr, 48, kInk)
                   ->gameObject();
    *tab.button =
        Btn(tab.name, card, {300.0f, 110.0f}, {tab.x, 640.0f}, "button_grey", Tr(tab.caption), tab.open)->gameObject();
  }

  // Wallet line.
  GameObject* wallet = Node("wallet", card, {900.0f, 80.0f}, {0.0f, 530.0f});
  Picture("coinIcon", wallet, {64.0f, 64.0f}, {-330.0f, 0.0f}, "coin");
  ui.shopCoinCount = Label("coins", wallet, {200.0f, 64.0f}, {-190.0f, 0.0f}, "0", 44, kInk)->gameObject();
  Picture("crownIcon", wallet, {64.0f, 64.0f}, {-20.0f, 0.0f}, "crown");
  ui.crownCount = Label("crowns", wallet, {200.0f, 64.0f}, {120.0f, 0.0f}, "0", 44, kInk)->gameObject();
  Picture("staminaIcon", wallet, {64.0f, 64.0f}, {260.0f, 0.0f}, "stamina");
  ui.shopSpiritCount = Label("stamina", wallet, {160.0f, 64.0f}, {380.0f, 0.0f}, "0", 44, kInk)->gameObject();

  // Gift page.
  GameObject* gifts = Fill("shopObj", card, false);
  control->shopObj = gifts;
  GameObject* offer = Picture("limitedOffer", gifts, {960.0f, 110.0f}, {0.0f, 420.0f}, "", kNight)->gameObject();
  Label("text", offer, {520.0f, 90.0f}, {-180.0f, 0.0f}, Tr("LIMITED_OFFER"), 44, kGold);
  GameObject* time = Label("time", offer, {280.0f, 90.0f}, {240.0f, 0.0f}, "", 48, kWhite)->gameObject();
  auto* countdown = offer->AddComponent<LimitedOfferCountdown>();
  countdown->timeLabels = {time};
  engine::Button* offerClose = Btn("close", offer, {80.0f, 80.0f}, {430.0f, 0.0f}, "icon_close", "",
                                   [shown = engine::Ref<GameObject>(offer)] {
                                     // Capturing a Ref rather than the pointer keeps a late press
                                     // from touching a destroyed offer; OnStage also skips one
                                     // that is already hidden.
                                     if (GameObject* o = OnStage(shown)) o->SetActive(false);
                                   });
  countdown->closeButton = offerClose->gameObject();
  GameObject* bg2 = Node("bg-2", gifts, {980.0f, 1120.0f}, {0.0f, -220.0f});
  GameObject* layout = ScrollList("background", bg2, {980.0f, 1120.0f}, {});
  layout->SetName("layout");
  GameObject* listHost = Node("giftList", gifts, {10.0f, 10.0f}, {});
  // The list component sits on its own small node, apart from the scroll content it is pointed at,
  // so clearing the content's children cannot remove it.
  auto* list = listHost->AddComponent<GiftList>();
  list->layout = layout;
  control->giftList = listHost;
  ui.giftList = listHost;
  box->AddComponent<GiftTable>();

  // Skin page.
  GameObject* skins = Fill("skinList", card, false);
  control->skinList = skins;
  GameObject* host = Node("backgroundSkin", skins, {980.0f, 1160.0f}, {0.0f, -250.0f});
  GameObject* itemList = ScrollList("view", host, {980.0f, 1160.0f}, {});
  auto* setting = host->AddComponent<SkinList>();
  setting->itemList = itemList;
  ui.skinList = setting;
  // The page dots beside the claim button follow the list's scroll.
  GameObject* dots = Node("SpriteProgress", skins, {240.0f, 40.0f}, {375.0f, 410.0f});
  dots->AddComponent<PageDots>();
  auto* pages = host->AddComponent<SkinListPages>();
  // itemList is the object the skin cells go into; the pages component gets the object above it
  // instead.
  pages->list = itemList->transform()->parent()->gameObject();
  pages->dotsParent = dots;
  Btn(
      "checkSkin", skins, {700.0f, 100.0f}, {0.0f, 410.0f}, "button_green", Tr("CHECK_SKINS"),
      [list = engine::Ref<SkinList>(setting)] {
        if (SkinList* s = OnStage(list)) s->CheckSkin();
      },
      40);
}

// Builds the top-up box hidden. Its name matters: the home screen's plus buttons find it as
// ResourceBox under secondLevel, so secondBox has to be that object.
void BuildTopUp(MenuRouter& ui, GameObject* secondBox) {
  (void)ui;
  GameObject* box = Fill("ResourceBox", secondBox, false);
  const Vector2 size{940.0f, 1080.0f};
  GameObject* card = Card(box, size);
  auto* panel = box->AddComponent<StaminaTopUp>();
  auto* config = box->AddComponent<TopUpTable>();
  config->captions = {Tr("GET_FREE"), Tr("GET_FREE"), Tr("GET_FREE")};
  panel->title = Label("title", card, {700.0f, 100.0f}, {0.0f, 430.0f}, "", 68, kInk)->gameObject();
  panel->listParent = Node("list", card, {900.0f, 760.0f}, {0.0f, -60.0f});
  engine::RectTransform::Of(*panel->listParent)->Place({0.5f, 0.5f}, {900.0f, 760.0f}, {0.0f, -60.0f});
  CloseButton(card, size, [topUp = engine::Ref<StaminaTopUp>(panel)] {
    // OnStage makes the close button do nothing while the box is hidden or being destroyed.
    if (StaminaTopUp* p = OnStage(topUp)) p->Close();
  });
}

// Wires the floating tip's box and text into TipBubble. The text area is 860 by 110 inside a box
// of 920 by 140, leaving 30 at each side and 15 above and below.
void BuildBubble(GameObject* canvas) {
  GameObject* host = Fill("BubbleManager", canvas);
  auto* bubble = host->AddComponent<TipBubble>();
  GameObject* bg = Picture("tipsBG", host, {920.0f, 140.0f}, {}, "", kNight)->gameObject();
  bubble->tipsBG = bg;
  bubble->tipsText = Label("tipsText", bg, {860.0f, 110.0f}, {}, "", 44, kWhite)->gameObject();
}

}  // namespace ringfall::menus
