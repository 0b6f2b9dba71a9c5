#pragma once
// The records of the gift table: a bundle's rewards, prices, limit and
// category, as read from one row. The seven-day table uses the same reward
// map.

#include <map>
#include <string>
#include <vector>

namespace ringfall::menus {

enum class GiftItemType {
  invalide = 0,
  Removead = 1,
  Coin = 2,
  Crown = 3,
  Spirit = 4,
  Revive = 5,
  InfiniteSpirit = 6,
  InfiniteRevive = 7,
  Skin = 8,
};

// Rewards by type; the map's order is the table's column order.
struct GiftItem {
  std::map<GiftItemType, int> _typecounts;
  int _Times = 0;

  int amount(GiftItemType type) const {
    auto it = _typecounts.find(type);
    return it == _typecounts.end() ? 0 : it->second;
  }
};

struct GiftPrice {
  float usemoney = 0.0f;  // real money: not for sale in the game's list
  int seead = 0;          // watched ads: not for sale in the game's list
  int usecoin = 0;
  int usecrown = 0;
  int usespirit = 0;
};

struct GiftBundle {
  int nID = 0;
  int nType = 0;
  GiftItem item;
  int limit = 0;
  int dayLimit = 0;
  GiftPrice money;
  std::string strStoreType;
  int StoreType_subType = 0;
  int img = 0;
  int version = 0;
};

}  // namespace ringfall::menus
