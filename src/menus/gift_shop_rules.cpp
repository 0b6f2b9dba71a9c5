/*
 * Holds the shop's rules without any widgets: turning table rows into bundles, deciding which are
 * listed, taking payment and granting rewards. BuyGift ties the last steps together: it checks the
 * limit, calls Pay, grants through getItems and BuyOne, then counts the purchase. That count in
 * the profile is what both BuyGift and GiftListed compare with a bundle's limit. Balances, owned
 * skins and counts all live in the current profile, so the functions keep no state of their own.
 */
#include "menus/gift_shop_rules.h"

#include <array>
#include <climits>
#include <string>
#include <utility>

#include "data/csv.h"
#include "engine/core/log.h"
#include "menus/text_cat.h"
#include "profile/profile.h"

namespace ringfall::menus {
namespace {

using engine::Log;

// Reward columns in table order.
constexpr std::array<std::pair<const char*, GiftItemType>, 8> kRewardColumns = {{
    {"noad", GiftItemType::Removead},
    {"coin", GiftItemType::Coin},
    {"crown", GiftItemType::Crown},
    {"spirit", GiftItemType::Spirit},
    {"revive", GiftItemType::Revive},
    {"infiniteSpirit", GiftItemType::InfiniteSpirit},
    {"infiniteRevive", GiftItemType::InfiniteRevive},
    {"skin", GiftItemType::Skin},
}};

// Adds in 64 bits and clamps, so a reward on top of a nearly full balance stops at INT_MAX instead
// of overflowing to a negative number.
int Sum(int a, int b) {
  const long long s = static_cast<long long>(a) + b;
  return s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : static_cast<int>(s));
}

}  // namespace

GiftItem ParseRewards(const CSV& table, int row) {
  GiftItem item;
  for (const auto& [column, type] : kRewardColumns) {
    const int value = table.getInt(row, column);
    // Zero columns are left out, so the size of the map is the number of different rewards. The
    // shop cells rely on this to tell a bundle from a single item.
    if (value != 0) item._typecounts[type] = value;
  }
  return item;
}

std::vector<GiftBundle> ParseGiftTable(const CSV& table) {
  std::vector<GiftBundle> gifts;
  // Data rows count from 1 up to and including length.
  for (int row = 1; row <= table.length; ++row) {
    GiftBundle g;
    g.nID = table.getInt(row, "nid");
    g.item = ParseRewards(table, row);
    g.item._Times = table.getInt(row, "time");
    g.limit = table.getInt(row, "limit");
    g.dayLimit = table.getInt(row, "daycount");
    g.nType = table.getInt(row, "type");
    g.money.seead = table.getInt(row, "seead");
    g.money.usemoney = table.getFloat(row, "usemoney");
    g.money.usespirit = table.getInt(row, "usespirit");
    g.money.usecoin = table.getInt(row, "usecoin");
    g.money.usecrown = table.getInt(row, "usecrown");
    g.strStoreType = table.getString(row, "storetype");
    g.StoreType_subType = table.getInt(row, "storetype_subtype");
    g.img = table.getInt(row, "img");
    g.version = table.getInt(row, "version");
    gifts.push_back(std::move(g));
  }
  return gifts;
}

bool GiftListed(const GiftBundle& gift, int type) {
  // These bundles are hidden on every page, before the page type is looked at: version 120 is
  // still hidden, 121 is the first to show.
  if (gift.version <= 120 || gift.nType == 4) return false;
  if (ringfall::profile::Current().noAds && gift.nType == 3) return false;
  if (gift.limit > 0) {
    // The id indexes the purchase counts, so it must be in range before the lookup below. Bundles
    // without a limit skip this and may have any id.
    if (gift.nID < 0 || gift.nID >= ringfall::profile::Profile::kSlots) {
      Log::Warning(ringfall::menus::Cat("[Shop] bundle ", gift.nID) + " has a limit but no purchase count; not listed");
      return false;
    }
    if (ringfall::profile::Current().shopPurchases[gift.nID] >= gift.limit) return false;
  }
  if (type == kVideoBundles) return gift.money.seead > 0;
  // Page -1 takes every type except bundles that cost videos; other values must equal the bundle's
  // own type.
  return type == -1 ? gift.money.seead == 0 : gift.nType == type;
}

bool Pay(const GiftPrice& money) {
  // Refuses real-money and video prices outright; a bundle paid in videos is granted elsewhere,
  // through AddSeenAd.
  if (money.usemoney > 0.0f || money.seead >= 1) return false;
  // Subtracting a negative price would add to the balance.
  if (money.usecoin < 0 || money.usecrown < 0 || money.usespirit < 0) {
    Log::Warning("[Shop] a bundle with a negative price is not for sale");
    return false;
  }
  // All three balances are checked before anything is taken, so a refused purchase costs nothing.
  // With 50 coins and no crowns, a price of 50 coins and 1 crown leaves the coins untouched.
  if (ringfall::profile::Current().coins < money.usecoin || ringfall::profile::Current().crowns < money.usecrown ||
      ringfall::profile::Current().stamina < money.usespirit) {
    return false;
  }
  if (money.usecoin > 0) ringfall::profile::Current().Set("coin", ringfall::profile::Current().coins - money.usecoin);
  if (money.usecrown > 0)
    ringfall::profile::Current().Set("crown", ringfall::profile::Current().crowns - money.usecrown);
  if (money.usespirit > 0) ringfall::profile::Current().AddStamina(-money.usespirit, false);
  return true;
}

void BuyOne(GiftItemType type, int value, bool withLimit) {
  (void)withLimit;
  switch (type) {
    case GiftItemType::Removead:
      ringfall::profile::Current().Set("NoAds", 1);
      break;
    case GiftItemType::Coin:
      ringfall::profile::Current().Set("coin", Sum(ringfall::profile::Current().coins, value));
      break;
    case GiftItemType::Crown:
      ringfall::profile::Current().Set("crown", Sum(ringfall::profile::Current().crowns, value));
      break;
    case GiftItemType::Spirit:
      ringfall::profile::Current().AddStamina(value, false);
      break;
    case GiftItemType::Revive:
      ringfall::profile::Current().AddReviveMoney(value);
      break;
    case GiftItemType::InfiniteSpirit:
      // The endless rewards, like ad removal, are switches: the amount in the table is ignored and
      // buying again changes nothing here.
      ringfall::profile::Current().Set("inifiteSpirite", 1);
      break;
    case GiftItemType::InfiniteRevive:
      ringfall::profile::Current().Set("inifiteRevive", 1);
      break;
    case GiftItemType::Skin: {
      // Table values start at 1 and skin ids at 0, so value 1 grants skin 0. The range check keeps
      // a bad row from addressing a slot that doesn't exist.
      const int id = value - 1;
      if (id < 0 || id >= ringfall::profile::Profile::kSlots) {
        Log::Warning(ringfall::menus::Cat("[Shop] skin reward ", value) + " names no skin; ignored");
        break;
      }
      ringfall::profile::Current().SetSkinOwned(id, true);
      // The new skin is put on at once, after it is marked as owned.
      ringfall::profile::Current().EquipSkin(id);
      break;
    }
    default:
      break;
  }
}

void getItems(const GiftItem& item, bool withLimit) {
  for (const auto& [type, amount] : item._typecounts) BuyOne(type, amount, withLimit);
}

bool BuyGift(const GiftBundle& gift) {
  // An id outside the slots can't be counted. With a limit such a bundle is refused, as the limit
  // couldn't be enforced; without one it still sells.
  const bool counted = gift.nID >= 0 && gift.nID < ringfall::profile::Profile::kSlots;
  if (gift.limit > 0 && (!counted || ringfall::profile::Current().shopPurchases[gift.nID] >= gift.limit)) {
    engine::Log::Warning(ringfall::menus::Cat("[Shop] bundle ", gift.nID) + " is sold out");
    return false;
  }
  // Payment comes before the rewards, so coins contained in the bundle can't help pay for it, and
  // a failed payment grants and counts nothing.
  if (!Pay(gift.money)) return false;
  getItems(gift.item, false);
  if (counted) {
    ringfall::profile::Current().AddShopPurchases(gift.nID, 1);
  } else {
    Log::Warning(ringfall::menus::Cat("[Shop] bundle ", gift.nID) + " has no purchase count; not counted");
  }
  return true;
}

}  // namespace ringfall::menus
