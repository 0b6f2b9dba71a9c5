#pragma once
// The cell templates of the menu's lists: "GiftCell" (a shop bundle),
// "SkinCell" (a skin), "StageCell" (a hell stage), "BuyCell" (a top-up).

namespace ringfall::menus {

void RegisterCellTemplates();

}  // namespace ringfall::menus
