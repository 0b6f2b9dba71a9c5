#pragma once
// The gift table and the shop's rules on it: reading the rows into bundles,
// which bundles a list shows, paying a price and granting rewards. Works on
// the player profile (data/base_profile.h); the panels call these.

#include <vector>

#include "menus/gift_item.h"

class CSV;

namespace ringfall::menus {

// Rows 1..last of the gift table; a row's rewards are its nonzero reward
// cells. Cells that are not numbers read as 0 (the table reader warns).
std::vector<GiftBundle> ParseGiftTable(const CSV& table);
// The reward columns of one row ("noad", "coin", ... "skin").
GiftItem ParseRewards(const CSV& table, int row);

// The list of every bundle paid in watched videos (the shop's free page).
inline constexpr int kVideoBundles = -2;

// The bundle belongs in a list of category `type` (-1: every bundle without
// an ad price, kVideoBundles: every bundle with one) for the current profile: a current version, not hidden, not a
// no-ads bundle once no-ads is owned, its purchase limit not reached. A
// limited bundle whose id does not index the purchase counts is left out.
bool GiftListed(const GiftBundle& gift, int type);

// Takes the price when the profile covers all of it; real-money and ad
// prices, and negative prices, are never paid here.
bool Pay(const GiftPrice& money);

// Grants one reward (the skin value is the skin id + 1).
void BuyOne(GiftItemType type, int value, bool withLimit);
void getItems(const GiftItem& item, bool withLimit);

// A purchase from the list: pays, grants every reward and counts the
// purchase in the profile's purchase counts (so a limit holds across
// restarts). False when the bundle is sold out or the price could not be
// paid; nothing changes then.
bool BuyGift(const GiftBundle& gift);

}  // namespace ringfall::menus
