#pragma once
// The shop panel and its gift page: GiftTable holds the gift table,
// ShopPanel switches between the skin page and the gift page,
// GiftList fills the gift list with one GiftCell cell per bundle,
// LimitedOfferCountdown runs the limited-time offer, VipPurchase the VIP button.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "menus/gift_countdown.h"
#include "menus/gift_item.h"

namespace ringfall::menus {

class GiftTable : public engine::Cloneable<GiftTable> {
 public:
  std::string text = "GiftShop";          // the table's resource
  std::string cellTemplate = "GiftCell";  // the cell template

  static GiftTable* Instance();
  // The bundles, loaded on first access; empty (with an error) when the
  // table is missing.
  const std::vector<GiftBundle>& Gifts();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<GiftBundle> gifts_;
  bool loaded_ = false;
  static inline engine::Ref<GiftTable> instance_;
};

// One bundle cell.
class GiftCell : public engine::Cloneable<GiftCell> {
 public:
  GiftBundle config;

  void Set(const GiftBundle& gift);
  // Pays and grants; the list is rebuilt so a bundle at its limit goes. A
  // bundle paid in videos plays one; each one watched counts toward it.
  void Buy();
  void Start() override;
};

class GiftList : public engine::Cloneable<GiftList> {
 public:
  engine::Ref<engine::GameObject> layout;  // the list parent ("bg-2/background/layout")
  int type = -1;

  void Add(int type);
  void Close();
  // Cells of the current list (tests and the bot read them).
  std::vector<GiftCell*> cells() const;
};

class LimitedOfferCountdown : public engine::Cloneable<LimitedOfferCountdown> {
 public:
  engine::Ref<engine::GameObject> closeButton;
  std::vector<engine::Ref<engine::GameObject>> timeLabels;

  void Start() override;
  void Update() override;
  const ringfall::menus::GiftCountdown& countdown() const { return countdown_; }

 private:
  ringfall::menus::GiftCountdown countdown_;
};

class ShopPanel : public engine::Cloneable<ShopPanel> {
 public:
  engine::Ref<engine::GameObject> panel;                               // the shop panel
  engine::Ref<engine::GameObject> shopObj;                             // the gift page
  engine::Ref<engine::GameObject> skinList;                            // the skin page
  engine::Ref<engine::GameObject> shopBack, giftBack, shopBt, giftBt;  // tab looks
  engine::Ref<engine::GameObject> freeBack, freeBt;                    // the free page's tab
  engine::Ref<engine::GameObject> giftList;                            // carries GiftList

  void ShowGift();
  void ShowShop(int value);
  // The tabs' looks for page `value`: 0 gifts, 1 skins, 2 free videos.
  void ShowTabsFor(int value);
};

// The VIP offer panel. On this desktop build the store is simulated: the
// purchase goes through at once and costs nothing.
class VipPurchase : public engine::Cloneable<VipPurchase> {
 public:
  engine::Ref<engine::GameObject> vipButton;
  std::string price = "2.99";  // shown on the buy button, in dollars
  // Keeps "vip" = 1 in the profile, hides the VIP button and this panel.
  void Buy();
};

}  // namespace ringfall::menus
