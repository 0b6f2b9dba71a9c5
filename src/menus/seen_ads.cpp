/*
 * Keeps one stored list of video counts, indexed by bundle id, and pays a bundle out when its
 * count is full. AddSeenAd loads the list, changes one entry and stores it again; storing raises a
 * shared revision number. Labels compare that number with the one they last drew and read the
 * store again when it differs.
 */
#include "menus/seen_ads.h"

#include "data/profile_codec.h"
#include "engine/core/log.h"
#include "menus/gift_shop_rules.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {
namespace {

// Starts above a label's initial 0, so a label that has not drawn yet does so on its first Update.
unsigned revision = 1;

// Guards the list index; ids outside 0 to kListSize - 1 have no count.
bool HasSlot(int nid) { return nid >= 0 && nid < profile_codec::kListSize; }

profile_codec::NumberList LoadCounts() {
  const std::string stored = ringfall::profile::kSeenAds.Get();
  if (auto list = profile_codec::ParseNumberList(stored)) return *list;
  engine::Log::Warning("[Shop] stored \"" + std::string(ringfall::profile::kSeenAds.name()) +
                       "\" is damaged; video counts start again");
  // The damaged text stays in the store until the next StoreCounts, so the warning can repeat.
  return {};
}

void StoreCounts(const profile_codec::NumberList& counts) {
  ringfall::profile::kSeenAds.Set(profile_codec::FormatNumberList(counts));
  ++revision;
}

}  // namespace

int SeenAdCount(int nid) {
  if (!HasSlot(nid)) return 0;
  const int count = LoadCounts()[static_cast<size_t>(nid)];
  // A negative stored count reads as 0.
  return count > 0 ? count : 0;
}

std::string SeenAdText(const GiftBundle& gift) { return Cat(Cat("", SeenAdCount(gift.nID)) + "/", gift.money.seead); }

SeenAdResult AddSeenAd(const GiftBundle& gift) {
  if (gift.money.seead <= 0 || !HasSlot(gift.nID)) {
    engine::Log::Warning(Cat("[Shop] bundle ", gift.nID) +
                         (HasSlot(gift.nID) ? " is not paid in videos" : " has no video count") +
                         "; the video is not counted");
    return SeenAdResult::Refused;
  }
  // A limit of 0 or less means the bundle cannot sell out.
  if (gift.limit > 0 && ringfall::profile::Current().shopPurchases[gift.nID] >= gift.limit) {
    engine::Log::Warning(Cat("[Shop] bundle ", gift.nID) + " is sold out; the video is not counted");
    return SeenAdResult::Refused;
  }
  profile_codec::NumberList counts = LoadCounts();
  int& count = counts[static_cast<size_t>(gift.nID)];
  // For a price of 3, the first two videos give 1 and 2 and are Counted; the third resets the
  // count to 0 and is Granted. A negative stored count restarts at 1.
  count = count > 0 ? count + 1 : 1;
  if (count < gift.money.seead) {
    StoreCounts(counts);
    return SeenAdResult::Counted;
  }
  // The count goes back to 0 before the grant, so a crash in between never
  // grants the same bundle twice.
  count = 0;
  StoreCounts(counts);
  getItems(gift.item, false);
  ringfall::profile::Current().AddShopPurchases(gift.nID, 1);
  return SeenAdResult::Granted;
}

unsigned SeenAdRevision() { return revision; }

void SeenAdsLabel::Refresh() {
  ringfall::menus::SetLabel(gameObject(), ringfall::menus::SeenAdText(gift));
  shownRevision_ = ringfall::menus::SeenAdRevision();
}

void SeenAdsLabel::OnEnable() { Refresh(); }

// Setting another `gift` does not change the revision, so that needs a call to Refresh.
void SeenAdsLabel::Update() {
  if (shownRevision_ != ringfall::menus::SeenAdRevision()) Refresh();
}

}  // namespace ringfall::menus
