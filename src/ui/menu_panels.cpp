// The menu's panels: shop, top-up, hell mode, seven-day rewards,
// revive offer, pause, skin progress, the small info panels, the message
// box and the floating tip.

#include <string>
#include <utility>

#include "round/ball_controller.h"
#include "data/base_profile.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/bubble_manager.h"
#include "ui/coming_soon.h"
#include "ui/gift_shop.h"
#include "ui/gift_shop_rules.h"
#include "ui/hell_stage.h"
#include "ui/menu_controller.h"
#include "ui/menu_scene_parts.h"
#include "ui/panel_card.h"
#include "ui/revive_offer.h"
#include "ui/seven_day.h"
#include "ui/skin_setting.h"
#include "ui/sprite_progress.h"
#include "ui/tili_add_child.h"
#include "ui/simulated_store.h"
#include "ui/widget_kit.h"

namespace ui::parts {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace ui::kit;
namespace c = ui::kit::colors;

// Builds a click handler that finds the controller when it runs and does nothing if there is none.
// The template is local to this source file.
template <class F>
std::function<void()> OnUi(F f) {
  return [f] {
    if (UI* ui = UI::Instance()) f(*ui);
  };
}

// Finds the shop's page switcher at press time. The result is null when the controller, the shop
// box or the component is absent, so every caller has to test it.
ShopShowControll* Shop() {
  UI* ui = UI::Instance();
  return ui && ui->shopShowControll ? ui->shopShowControll->GetComponent<ShopShowControll>() : nullptr;
}

}  // namespace

// Builds the shop card with its tabs, wallet line, gift page and skin page. The switcher on the
// box receives references to the tabs and pages, so a new page must be wired into it as well as
// built.
void BuildShop(UI& ui, GameObject* secondBox) {
  GameObject* box = Fill("ShopBox", secondBox, false);
  const Vector2 size{1020.0f, 1720.0f};
  GameObject* card = Card(box, size, {0.0f, -60.0f});
  auto* control = box->AddComponent<ShopShowControll>();
  // This must be the object that carries the switcher, because Shop() looks for the component on
  // it.
  ui.shopShowControll = box;
  control->panel = box;
  ui.shopTitle = Label("title", card, {700.0f, 100.0f}, {0.0f, 770.0f}, Tr("SHOP"), 72, c::kInk)->gameObject();
  CloseButton(card, size, OnUi([](UI& u) { u.CloseGiftBox(0); }));
  ui.skinsComingSoon = BuildComingSoonBadge(card, {-370.0f, 790.0f});

  // Tabs: the page shown has a lit tab; the other page's tab is a button.
  struct Tab {
    const char* name;
    const char* caption;
    float x;
    // These two point at fields of the switcher, and the loop below fills them with the buttons it
    // creates.
    engine::Ref<GameObject>* lit;
    engine::Ref<GameObject>* button;
    std::function<void()> open;
  };
  // The field names run crosswise to the captions. The SKINS tab fills giftBack and giftBt and
  // calls ShowGift, while the GIFTS tab fills shopBack and shopBt and calls ShowShop(-1). Follow
  // the rows here, not the names, when changing a tab.
  const Tab tabs[] = {
      {"skinTab", "SKINS", -320.0f, &control->giftBack, &control->giftBt, [] { if (auto* s = Shop()) s->ShowGift(); }},
      {"giftTab", "GIFTS", 0.0f, &control->shopBack, &control->shopBt, [] { if (auto* s = Shop()) s->ShowShop(-1); }},
      {"freeTab", "FORFREE", 320.0f, &control->freeBack, &control->freeBt,
       [] { if (auto* s = Shop()) s->ShowShop(kVideoBundles); }},
  };
  // Both versions of a tab occupy the same spot, so only one should be visible at a time. The lit
  // one has no click handler. Tabs are 300 wide and 320 apart, leaving 20 between them.
  for (const Tab& tab : tabs) {
    *tab.lit = Btn(std::string(tab.name) + "On", card, {300.0f, 110.0f}, {tab.x, 640.0f}, "button_yellow",
                   Tr(tab.caption), nullptr, 48, c::kInk)->gameObject();
    *tab.button = Btn(tab.name, card, {300.0f, 110.0f}, {tab.x, 640.0f}, "button_grey", Tr(tab.caption), tab.open)
                      ->gameObject();
  }

  // Wallet line.
  GameObject* wallet = Node("wallet", card, {900.0f, 80.0f}, {0.0f, 530.0f});
  Picture("coinIcon", wallet, {64.0f, 64.0f}, {-330.0f, 0.0f}, "coin");
  ui.shopCoinCount = Label("coins", wallet, {200.0f, 64.0f}, {-190.0f, 0.0f}, "0", 44, c::kInk)->gameObject();
  Picture("crownIcon", wallet, {64.0f, 64.0f}, {-20.0f, 0.0f}, "crown");
  ui.crownCount = Label("crowns", wallet, {200.0f, 64.0f}, {120.0f, 0.0f}, "0", 44, c::kInk)->gameObject();
  Picture("staminaIcon", wallet, {64.0f, 64.0f}, {260.0f, 0.0f}, "stamina");
  ui.shopSpiritCount = Label("stamina", wallet, {160.0f, 64.0f}, {380.0f, 0.0f}, "0", 44, c::kInk)->gameObject();

  // Gift page.
  GameObject* gifts = Fill("shopObj", card, false);
  control->shopObj = gifts;
  GameObject* offer = Picture("limitedOffer", gifts, {960.0f, 110.0f}, {0.0f, 420.0f}, "", c::kNight)->gameObject();
  Label("text", offer, {520.0f, 90.0f}, {-180.0f, 0.0f}, Tr("LIMITED_OFFER"), 44, c::kGold);
  GameObject* time = Label("time", offer, {280.0f, 90.0f}, {240.0f, 0.0f}, "", 48, c::kWhite)->gameObject();
  auto* countdown = offer->AddComponent<TimeCountDownShowGift>();
  countdown->timeLabels = {time};
  // The strip is found again by its name when pressed, so "limitedOffer" here and in the Picture
  // call above must stay the same.
  engine::Button* offerClose = Btn("close", offer, {80.0f, 80.0f}, {430.0f, 0.0f}, "icon_close", "", [] {
    if (GameObject* o = engine::Scene::Find("limitedOffer")) o->SetActive(false);
  });
  countdown->closeButton = offerClose->gameObject();
  GameObject* bg2 = Node("bg-2", gifts, {980.0f, 1120.0f}, {0.0f, -220.0f});
  GameObject* layout = ScrollList("background", bg2, {980.0f, 1120.0f}, {});
  layout->SetName("layout");
  // This small node only carries the list component; the component is given the scroll list's
  // layout object to work with.
  GameObject* listHost = Node("giftList", gifts, {10.0f, 10.0f}, {});
  auto* list = listHost->AddComponent<addGiftItem>();
  list->layout = layout;
  control->giftList = listHost;
  ui._giftShop = listHost;
  box->AddComponent<GiftShopConfig>();

  // Skin page.
  GameObject* skins = Fill("skinList", card, false);
  control->skinList = skins;
  GameObject* host = Node("backgroundSkin", skins, {980.0f, 1160.0f}, {0.0f, -250.0f});
  GameObject* itemList = ScrollList("view", host, {980.0f, 1160.0f}, {});
  auto* setting = host->AddComponent<SkinSetting>();
  setting->itemList = itemList;
  // The page dots beside the claim button follow the list's scroll.
  GameObject* dots = Node("SpriteProgress", skins, {240.0f, 40.0f}, {375.0f, 410.0f});
  dots->AddComponent<SpriteProgress>();
  auto* pages = host->AddComponent<SkinListPages>();
  // The pages component needs the object one level above the one ScrollList returned, so it
  // depends on that nesting.
  pages->list = itemList->transform()->parent()->gameObject();
  pages->dotsParent = dots;
  // The handler finds the skin page's host by name, so "backgroundSkin" must match the node
  // created above. The final 40 is the font size.
  Btn("checkSkin", skins, {700.0f, 100.0f}, {0.0f, 410.0f}, "button_green", Tr("CHECK_SKINS"), [] {
    GameObject* h = engine::Scene::Find("backgroundSkin");
    if (auto* s = h ? h->GetComponent<SkinSetting>() : nullptr) s->CheckSkin();
  }, 40);
}

// One panel serves all the top-up types. The title is built empty because the type is known only
// when the panel is opened and ShowType is called.
void BuildTopUp(UI& ui, GameObject* secondBox) {
  (void)ui;
  GameObject* box = Fill("ResourceBox", secondBox, false);
  const Vector2 size{940.0f, 1080.0f};
  GameObject* card = Card(box, size);
  auto* panel = box->AddComponent<TiliAddChild>();
  auto* config = box->AddComponent<BuyConfig>();
  config->TTexts = {Tr("GET_FREE"), Tr("GET_FREE"), Tr("GET_FREE")};
  panel->title = Label("title", card, {700.0f, 100.0f}, {0.0f, 430.0f}, "", 68, c::kInk)->gameObject();
  panel->listParent = Node("list", card, {900.0f, 760.0f}, {0.0f, -60.0f});
  engine::RectTransform::Of(*panel->listParent)->Place({0.5f, 0.5f}, {900.0f, 760.0f}, {0.0f, -60.0f});
  // Closing goes through the panel component found on "ResourceBox". TopUp in the home screen
  // relies on the same name, and on the box being a direct child of secondFuncBox.
  CloseButton(card, size, [] {
    GameObject* b = engine::Scene::Find("ResourceBox");
    if (auto* p = b ? b->GetComponent<TiliAddChild>() : nullptr) p->Close();
  });
}

// Builds the floating tip. GiveMotion recognises the host by the name "BubbleManager" and leaves
// it without panel motion, so a rename has to be made there too.
void BuildBubble(GameObject* canvas) {
  GameObject* host = Fill("BubbleManager", canvas);
  auto* bubble = host->AddComponent<BubbleManager>();
  GameObject* bg = Picture("tipsBG", host, {920.0f, 140.0f}, {}, "", c::kNight)->gameObject();
  bubble->tipsBG = bg;
  bubble->tipsText = Label("tipsText", bg, {860.0f, 110.0f}, {}, "", 44, c::kWhite)->gameObject();
}

}  // namespace ui::parts
