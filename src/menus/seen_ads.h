#pragma once
// Bundles paid in watched videos: each finished video counts toward its
// bundle; when the count reaches the bundle's price ("seead") every reward is
// granted, the purchase counted (its limit holds) and the count starts again.
// Counts are kept per bundle id in the profile, so none is lost on quitting.

#include <string>

#include "engine/scene/component.h"
#include "menus/gift_item.h"

namespace ringfall::menus {

// Videos counted toward bundle `nid` since its last grant (0 for an id with
// no count).
int SeenAdCount(int nid);
// "count/needed", the counter a free bundle's cell shows.
std::string SeenAdText(const GiftBundle& gift);

enum class SeenAdResult { Counted, Granted, Refused };
// One finished video toward `gift`. Refused for a bundle that is not paid in
// videos, has no count slot or is sold out; nothing changes then.
SeenAdResult AddSeenAd(const GiftBundle& gift);
// Grows with every stored change of the counts (labels redraw on a change).
unsigned SeenAdRevision();

// The counter label of a free bundle's cell: its text follows the bundle's
// count every frame (read again from the store only when a count changed).
class SeenAdsLabel : public engine::Cloneable<SeenAdsLabel> {
 public:
  GiftBundle gift;
  // Writes the count now (after `gift` is set).
  void Refresh();
  void OnEnable() override;
  void Update() override;

 private:
  unsigned shownRevision_ = 0;
};

}  // namespace ringfall::menus
