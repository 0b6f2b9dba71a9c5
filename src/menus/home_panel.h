#pragma once
// The home screen: the whole screen plays, with the currency chips and the
// stamina clock at the top, the sound buttons, the VIP button, the level,
// the hourly revive-money offer, the row of menu buttons and the privacy
// agreement a start needs.

#include <string>

#include "engine/scene/ref.h"
#include "menus/menu_panel.h"
#include "menus/vip_panel.h"

namespace ringfall::menus {

class HomePanel : public MenuPanel {
 public:
  // Stamina (with "MAX" once full), revive money and coins after the profile.
  void ShowCurrency();
  void ShowLevel(int level);
  void ShowSoundButtons(bool musicOn, bool soundOn);
  // Whether the privacy agreement is ticked.
  bool agreed() const;

  engine::Ref<engine::GameObject> staminaCount, staminaTime, reviveMoney, coins, level, musicButton, soundButton,
      agreement;
  engine::Ref<engine::GameObject> reviveOffer;  // the hourly revive-money offer's button
  VipButton vip;

  static inline const std::string kMusicOn = "icon_music_on", kMusicOff = "icon_music_off", kSoundOn = "icon_sound_on",
                                  kSoundOff = "icon_sound_off";
};

HomePanel* BuildHomePanel(engine::GameObject* canvas);

}  // namespace ringfall::menus
