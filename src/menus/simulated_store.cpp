/*
 * Sells a paid skin without a real payment: look up the price, ask in the message box, run the
 * purchase, then store the ownership and open the skin page. The dialog's callbacks run later, so
 * they copy the id and name and fetch the router again.
 */
#include "menus/simulated_store.h"

#include "data/game_config.h"
#include "engine/core/log.h"
#include "menus/menu_router.h"
#include "menus/skin_catalog.h"
#include "menus/tip_bubble.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"

namespace ringfall::menus {

// `done` runs before this returns, and may be empty.
void SimulatedStore::Purchase(const std::string& product, const std::function<void(bool)>& done) {
  engine::Log::Info("[Store] simulated purchase of " + product + (refuses ? ": refused" : ": done, nothing charged"));
  if (done) done(!refuses);
}

namespace {

// The first matching row wins; an unknown id gives 0, which BuyPaidSkin treats as not for sale.
float PriceOf(const CSV& skins, int id) {
  for (int row = 1; row <= skins.length; ++row) {
    if (skins.getInt(row, "skinid") == id) return skins.getFloat(row, "cash");
  }
  return 0.0f;
}

}  // namespace

void BuyPaidSkin(int skinId) {
  MenuRouter* ui = MenuRouter::Instance();
  const CSV& skins = GameConfig::skindata();
  const float price = PriceOf(skins, skinId);
  // Written as !(price > 0) so that a NaN price is turned away as well.
  if (!ui || !(price > 0.0f) || ringfall::profile::Current().HasSkin(skinId)) return;
  const std::string name = SkinName(skins, skinId);
  if (ui->panels.skinProgress) ui->panels.skinProgress->Close();
  ui->panels.messageBox->Ask(
      Tr("BUY_SKIN_CONFIRM", name) + "\n" + Tr("STORE_SIMULATED"), Tr("BUY_FOR", PriceText(price)),
      [skinId, name] {
        if (MenuRouter* u = MenuRouter::Instance()) u->panels.messageBox->Close();
        SimulatedStore::Purchase("skin_" + std::to_string(skinId), [skinId, name](bool ok) {
          if (!ok) {
            ShowTip(Tr("PURCHASE_FAILED"));
            return;
          }
          ringfall::profile::Current().SetSkinOwned(skinId, true);
          ShowTip(Tr("PURCHASED") + " " + name);
          if (MenuRouter* u = MenuRouter::Instance()) u->OpenSkinPage();
        });
      },
      [] {
        if (MenuRouter* u = MenuRouter::Instance()) u->panels.messageBox->Close();
      },
      skinId + 1);
}

}  // namespace ringfall::menus
