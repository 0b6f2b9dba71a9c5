#pragma once
// The shop panel and its gift page: GiftShopConfig holds the gift table,
// ShopShowControll switches between the skin page and the gift page,
// addGiftItem fills the gift list with one initGiftItem1 cell per bundle,
// TimeCountDownShowGift runs the limited-time offer, BuyVip the VIP button.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "ui/gift_countdown.h"
#include "ui/gift_item.h"

class GiftShopConfig : public engine::Cloneable<GiftShopConfig> {
 public:
  std::string text = "GiftShop";        // the table's resource
  std::string _T1_Item = "GiftCell";    // the cell template

  static GiftShopConfig* Instance();
  // The bundles, loaded on first access; empty (with an error) when the
  // table is missing.
  const std::vector<GiftItemConfigInstanceCSV>& Gifts();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<GiftItemConfigInstanceCSV> _Gifts;
  bool loaded_ = false;
  static inline engine::Ref<GiftShopConfig> instance_;
};

// One bundle cell.
class initGiftItem1 : public engine::Cloneable<initGiftItem1> {
 public:
  GiftItemConfigInstanceCSV config;

  void Set(const GiftItemConfigInstanceCSV& gift);
  // Pays and grants; the list is rebuilt so a bundle at its limit goes. A
  // bundle paid in videos plays one; each one watched counts toward it.
  void Buy();
  void Start() override;
};

class addGiftItem : public engine::Cloneable<addGiftItem> {
 public:
  engine::Ref<engine::GameObject> layout;  // the list parent ("bg-2/background/layout")
  int type = -1;

  void Add(int type);
  void Close();
  // Cells of the current list (tests and the bot read them).
  std::vector<initGiftItem1*> cells() const;
};

class TimeCountDownShowGift : public engine::Cloneable<TimeCountDownShowGift> {
 public:
  engine::Ref<engine::GameObject> closeButton;
  std::vector<engine::Ref<engine::GameObject>> timeLabels;

  void Start() override;
  void Update() override;
  const ui::GiftCountdown& countdown() const { return countdown_; }

 private:
  ui::GiftCountdown countdown_;
};

class ShopShowControll : public engine::Cloneable<ShopShowControll> {
 public:
  engine::Ref<engine::GameObject> panel;      // the shop panel
  engine::Ref<engine::GameObject> shopObj;    // the gift page
  engine::Ref<engine::GameObject> skinList;   // the skin page
  engine::Ref<engine::GameObject> shopBack, giftBack, shopBt, giftBt;  // tab looks
  engine::Ref<engine::GameObject> freeBack, freeBt;                    // the free page's tab
  engine::Ref<engine::GameObject> giftList;   // carries addGiftItem

  void ShowGift();
  void ShowShop(int value);
  // The tabs' looks for page `value`: 0 gifts, 1 skins, 2 free videos.
  void HideType(int value);
};

// The VIP offer panel. On this desktop build the store is simulated: the
// purchase goes through at once and costs nothing.
class BuyVip : public engine::Cloneable<BuyVip> {
 public:
  engine::Ref<engine::GameObject> vipButton;
  std::string price = "2.99";  // shown on the buy button, in dollars
  // Keeps "vip" = 1 in the profile, hides the VIP button and this panel.
  void Buy();
};
