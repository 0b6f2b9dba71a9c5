// Skin unlocks in play: a skin whose conditions are met is unlocked, a skin
// piece from the pumpkin may complete one (shown in the new-skin popup).
#include "ball/fx.h"
#include "ball/round_events.h"
#include "ball/skin_unlock.h"
#include "data/game_config.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

int BallController::UnlockEarnedSkin() {
  const ball::SkinProgress progress{ringfall::profile::Current().ownedSkins, ringfall::profile::Current().skinPieces,
                                    ringfall::profile::Current().level, ringfall::profile::Current().depth};
  const int id = ball::FindUnlockableSkin(GameConfig::skindata(), progress);
  if (id >= 0) {
    ringfall::profile::Current().SetSkinOwned(id, true);
    if (RoundEvents::listening()) RoundEvents::Emit("skin unlocked " + std::to_string(id));
  }
  return id;
}

void BallController::AddSkinPiece(int id) {
  if (id < 0 || id >= ringfall::profile::Profile::kSlots || ringfall::profile::Current().HasSkin(id)) return;
  ringfall::profile::Current().AddSkinPieces(id, 1);
  const int unlocked = UnlockEarnedSkin();
  if (unlocked < 0) return;
  unlockedSkin = unlocked;
  if (screens.newSkin) screens.newSkin->SetActive(true);
  ballfx::SetSprite(screens.newSkinIcon.get(), menu ? menu->icon(unlockedSkin + 1) : std::string());
}

}  // namespace ringfall::round
