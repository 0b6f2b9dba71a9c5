/*
 * Sells paid skins through a simulated store that charges nothing. BuyPaidSkin checks that the
 * skin has a price and is not owned, asks the player, and on confirmation calls
 * SimulatedStore::Purchase, whose callback either reports failure or hands over the skin and opens
 * the skin box.
 */
#include "ui/simulated_store.h"

#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "ui/bubble_manager.h"
#include "ui/menu_controller.h"
#include "ui/skin_catalog.h"
#include "ui/widget_kit.h"

namespace ui {

// Calls done before returning, with false when refuses is set.
void SimulatedStore::Purchase(const std::string& product, const std::function<void(bool)>& done) {
  engine::Log::Info("[Store] simulated purchase of " + product + (refuses ? ": refused" : ": done, nothing charged"));
  if (done) done(!refuses);
}

namespace {

// Returns 0 for an id not in the table, which the caller treats as not for sale.
float PriceOf(const CSV& skins, int id) {
  for (int row = 1; row <= skins.length; ++row) {
    if (skins.getInt(row, "skinid") == id) return skins.getFloat(row, "cash");
  }
  return 0.0f;
}

}  // namespace

void BuyPaidSkin(int skinId) {
  UI* ui = UI::Instance();
  const CSV& skins = GameConfig::skindata();
  const float price = PriceOf(skins, skinId);
  if (!ui || !(price > 0.0f) || BaseProfile::hasGotSkin(skinId)) return;
  const std::string name = SkinName(skins, skinId);
  if (ui->panels.skinProgress) ui->panels.skinProgress->Close();
  ui->panels.messageBox->Ask(
      kit::Tr("BUY_SKIN_CONFIRM", name) + "\n" + kit::Tr("STORE_SIMULATED"),
      kit::Tr("BUY_FOR", PriceText(price)),
      [skinId, name] {
        if (UI* u = UI::Instance()) u->panels.messageBox->Close();
        SimulatedStore::Purchase("skin_" + std::to_string(skinId), [skinId, name](bool ok) {
          if (!ok) {
            ShowTip(kit::Tr("PURCHASE_FAILED"));
            return;
          }
          // Ownership is set before the skin box opens, so the list can show the skin as owned.
          BaseProfile::SetSkinData(skinId, true);
          ShowTip(kit::Tr("PURCHASED") + " " + name);
          if (UI* u = UI::Instance()) u->OpenSkinBox();
        });
      },
      [] {
        if (UI* u = UI::Instance()) u->panels.messageBox->Close();
      },
      skinId + 1);
}

}  // namespace ui
