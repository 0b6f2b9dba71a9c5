#pragma once
// The top-up panel: three cells handing out stamina, coins or revive money
// for free (StaminaTopUp with TopUpTable's amounts, one TopUpCell per
// cell).

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class StaminaTopUp;

namespace ringfall::menus {

class TopUpCell : public engine::Cloneable<TopUpCell> {
 public:
  enum BuyType { Tili = 0, Coin = 1, Revive = 2 };

  int _Count = 0;
  BuyType _bt = Tili;
  engine::Ref<engine::GameObject> shop;  // the panel

  void setValue(BuyType bT, int TiliCount, const std::string& buyText, const std::string& sprite);
  void buy();
};

struct TopUpOffer {
  std::vector<int> counts;
  std::vector<std::string> texts;
  std::string sprite;
  int len = 0;
};

class TopUpTable : public engine::Cloneable<TopUpTable> {
 public:
  std::vector<int> TCounts_0{5, 10, 20};
  std::vector<int> TCounts_1{100, 300, 800};
  std::vector<int> TCounts_2{1, 3, 5};
  std::vector<std::string> captions;  // button texts
  std::vector<std::string> TSprites{"stamina", "coin", "heart"};

  // The amounts of resource `type`; empty for a type out of range.
  TopUpOffer GetConfig(int type) const;
};

class StaminaTopUp : public engine::Cloneable<StaminaTopUp> {
 public:
  static inline const std::array<const char*, 3> Titiles = {"stamina", "coins", "revive money"};
  // Localized titles by type (the panel shows these).
  static inline const std::array<const char*, 3> kTitleKeys = {"STAMINA", "COINS", "REVIVE_MONEY"};

  std::string ItemCell = "BuyCell";
  engine::Ref<engine::GameObject> copyLast, listParent, title;
  bool isChange = false;

  void ShowType(int type);
  void Close();
  void Update() override;
  std::vector<TopUpCell*> cells() const;
};

}  // namespace ringfall::menus
