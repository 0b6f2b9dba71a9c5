// The seven-day panel says what today's login granted and shows it collected;
// a second start on the same day grants nothing more.

#include <string>

#include "engine/storage/player_prefs.h"
#include "menu_fixture.h"
#include "menus/key_actions.h"
#include "menus/menu_router.h"
#include "profile/profile.h"

namespace menus_test {
namespace {

TEST_F(MenuSceneTest, DailyPanelShowsWhatWasGrantedAndThatItIsCollected) {
  Load();
  const int stamina = ringfall::profile::Current().stamina;
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/dailyButton"));
  Frames(30);
  EXPECT_EQ(TextOf("MenuPanels/7day/card/status"), "Today's reward collected: +10 stamina and +3 revive hearts");
  EXPECT_TRUE(Visible("MenuPanels/7day/card/1/cell/nice")) << "day 1 is today's";
  EXPECT_EQ(TextOf("MenuPanels/7day/card/1/cell/nice/today"), "Collected today");
  EXPECT_TRUE(Visible("MenuPanels/7day/card/2/cell/mengban")) << "day 2 lies ahead";
  EXPECT_TRUE(ringfall::menus::PressConfirmKey());
  Frames(30);
  EXPECT_FALSE(Visible("MenuPanels/7day"));
  // The scene again on the same day: nothing more.
  Load();
  EXPECT_EQ(ringfall::profile::Current().stamina, stamina) << "granted once a day";
  // The next day (the stamina clock refills meanwhile too).
  clock.Advance(24 * 3600.0);
  Load();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rewardsTimes"), 2);
  menu()->panels.dailyRewards->Open();
  Frames(30);
  EXPECT_EQ(TextOf("MenuPanels/7day/card/status"), "Today's reward collected: +10 stamina");
  EXPECT_TRUE(Visible("MenuPanels/7day/card/1/cell/picHasGot"));
  EXPECT_TRUE(Visible("MenuPanels/7day/card/2/cell/nice"));
}

}  // namespace
}  // namespace menus_test
