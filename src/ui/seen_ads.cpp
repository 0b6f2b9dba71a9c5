/*
 * Counts the videos watched for each gift bundle that is paid in videos, and grants the bundle
 * when the count is full. The counts live in one stored number list indexed by bundle id; it is
 * read afresh for every query and written back through StoreCounts, which also raises a revision
 * number. The updateSeeAdText labels compare that number each frame and redraw only when it has
 * changed.
 */
#include "ui/seen_ads.h"

#include "data/base_profile.h"
#include "data/profile_codec.h"
#include "engine/core/log.h"
#include "ui/gift_shop_rules.h"
#include "ui/text_cat.h"
#include "ui/widget_kit.h"
#include "profile/stored_keys.h"

namespace ui {
namespace {

unsigned revision = 1;

bool HasSlot(int nid) { return nid >= 0 && nid < profile_codec::kListSize; }

// A list that cannot be parsed yields fresh counts and a warning; the stored text is replaced only
// at the next StoreCounts.
profile_codec::NumberList LoadCounts() {
  const std::string stored = ringfall::profile::kSeenAds.Get();
  if (auto list = profile_codec::ParseNumberList(stored)) return *list;
  engine::Log::Warning("[Shop] stored \"" + std::string(ringfall::profile::kSeenAds.name()) +
                       "\" is damaged; video counts start again");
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
  return count > 0 ? count : 0;
}

std::string SeenAdText(const GiftItemConfigInstanceCSV& gift) {
  return Cat(Cat("", SeenAdCount(gift.nID)) + "/", gift.money.seead);
}

// With a price of 3 videos, the first two calls store 1 and 2 and return Counted; the third
// reaches 3, stores 0 and grants the bundle.
SeenAdResult AddSeenAd(const GiftItemConfigInstanceCSV& gift) {
  // The slot check must come first, as the id is used as an index below.
  if (gift.money.seead <= 0 || !HasSlot(gift.nID)) {
    engine::Log::Warning(Cat("[Shop] bundle ", gift.nID) +
                         (HasSlot(gift.nID) ? " is not paid in videos" : " has no video count") +
                         "; the video is not counted");
    return SeenAdResult::Refused;
  }
  // A limit of 0 or less means the bundle never sells out.
  if (gift.limit > 0 && BaseProfile::shopDatas[gift.nID] >= gift.limit) {
    engine::Log::Warning(Cat("[Shop] bundle ", gift.nID) + " is sold out; the video is not counted");
    return SeenAdResult::Refused;
  }
  profile_codec::NumberList counts = LoadCounts();
  int& count = counts[static_cast<size_t>(gift.nID)];
  // A negative stored count is treated as 0, so this video makes it 1.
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
  BaseProfile::setShopData(gift.nID, 1);
  return SeenAdResult::Granted;
}

unsigned SeenAdRevision() { return revision; }

}  // namespace ui

void updateSeeAdText::Refresh() {
  ui::kit::SetLabel(gameObject(), ui::SeenAdText(gift));
  shownRevision_ = ui::SeenAdRevision();
}

void updateSeeAdText::OnEnable() { Refresh(); }

void updateSeeAdText::Update() {
  if (shownRevision_ != ui::SeenAdRevision()) Refresh();
}
