// The menu's switches and boxes through taps: settings on a fresh install,
// the language choice kept across restarts, the message box rules, ad
// result codes, the top-up panel, the start gate, pause and the tips.

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "menu_fixture.h"
#include "menus/menu_router.h"
#include "menus/panel_preview.h"
#include "menus/round_start_animation.h"
#include "menus/stamina_top_up.h"
#include "menus/tip_bubble.h"
#include "platform/vibration.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

using engine::PlayerPrefs;

// Follows each switch from the tap to what it controls: the stored setting, the switch's picture
// and the audio or vibration behind it.
TEST_F(MenuSceneTest, SettingsStartOnAndTheFirstPressTurnsOff) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton"));
  ASSERT_TRUE(Visible("MenuPanels/settingBox"));
  // The default of -1 tells a stored 1 from a missing key, so this proves that the settings were
  // written and not merely assumed to be on.
  EXPECT_EQ(PlayerPrefs::GetInt("soundsOn", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("vibrateOn", -1), 1);
  EXPECT_FALSE(Visible("MenuPanels/settingBox/card/sound/switch/off"));
  EXPECT_FALSE(Visible("MenuPanels/settingBox/card/vibrate/switch/off"));

  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/sound/switch"));
  EXPECT_EQ(PlayerPrefs::GetInt("soundsOn"), 0);
  EXPECT_TRUE(Visible("MenuPanels/settingBox/card/sound/switch/off"));
  // The listener's volume and the sound flag are separate states, and one press has to change
  // both.
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_FALSE(engine::Audio::soundOn());
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/sound/switch"));
  EXPECT_EQ(PlayerPrefs::GetInt("soundsOn"), 1);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);

  int vibrations = 0;
  // Counts only pulses of exactly 20 ms; a vibration of another length adds 0.
  ringfall::platform::Vibration::onVibrate = [&](int ms, int, int) { vibrations += ms == 20; };
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/vibrate/switch"));
  EXPECT_EQ(ringfall::profile::Current().vibrateOn, 0);
  EXPECT_EQ(vibrations, 0);
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/vibrate/switch"));
  EXPECT_EQ(ringfall::profile::Current().vibrateOn, 1);
  EXPECT_EQ(vibrations, 1);  // turning it on buzzes once
  // The hook is static and its lambda refers to a local variable, so it is removed before that
  // variable goes out of scope.
  ringfall::platform::Vibration::onVibrate = nullptr;

  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/music/switch"));
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn"), 0);
  EXPECT_FALSE(engine::Audio::musicOn());
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/close"));
  EXPECT_FALSE(Visible("MenuPanels/settingBox"));
  // The music button outside the panel has to follow the choice made inside it.
  EXPECT_EQ(engine::Scene::Find("musicButton")->GetComponent<engine::Image>()->sprite, "icon_music_off");
}

// The turn sensitivity slider: a press on the track sets the percentage in
// steps of 10 between 50 and 200, stores it at once and shows it; the next
// scene starts with the stored value.
TEST_F(MenuSceneTest, SensitivitySliderStoresThePercentage) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton"));
  const std::string row = "MenuPanels/settingBox/card/sensitivity";
  auto shown = [&] { return Find(row + "/value")->GetComponent<engine::Text>()->text(); };
  // Opening the panel must not store anything: the 100 % shown is the default until the first
  // press.
  EXPECT_FALSE(PlayerPrefs::HasKey("turnSensitivity"));
  EXPECT_EQ(shown(), "100 %");
  const struct {
    float at;  // share of the track from its left end
    // The track spans 150 points, so a press gives 50 + 150 * at, rounded to a step. 0.4 gives 110
    // exactly, 0.02 gives 53 and becomes 50, and 0.98 gives 197 and becomes 200.
    int percent;
  } presses[] = {{0.4f, 110}, {0.02f, 50}, {0.98f, 200}, {0.2f, 80}};
  for (const auto& p : presses) {
    ASSERT_TRUE(Tap(row + "/slider", {p.at, 0.5f})) << p.at;
    EXPECT_EQ(PlayerPrefs::GetInt("turnSensitivity"), p.percent) << p.at;
    EXPECT_EQ(shown(), std::to_string(p.percent) + " %") << p.at;
  }
  // 80 was the last value pressed, so that is what the rebuilt scene has to show.
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton"));
  EXPECT_EQ(shown(), "80 %");
  auto* slider = Find(row + "/slider")->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  // The handle's place is worked out backwards from the stored value: (80 - 50) / 150 = 0.2.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
}

TEST_F(MenuSceneTest, AChosenLanguageIsKeptAcrossRestarts) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton"));
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/lang_ru"));
  Frames(2);  // the scene is built again in Russian
  // One build comes from Load and the second from the language choice, so a choice rebuilds the
  // scene exactly once.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/startGameLevel"), "Уровень 1");
  EXPECT_EQ(PlayerPrefs::GetString("playerLanguage"), "ru");
  // A restart with another system language keeps the player's choice.
  engine::Device::SetSystemLanguage("German");
  // Puts the profile in memory back to its defaults, as after a new start, so the language has to
  // come from what was stored.
  ringfall::profile::Current().RestoreDefaults();
  Load();
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/startGameLevel"), "Уровень 1");
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton"));
  // A stored choice is not final: picking another language replaces it.
  ASSERT_TRUE(Tap("MenuPanels/settingBox/card/lang_zh"));
  Frames(2);
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/startGameLevel"), "第1关");
}

// Goes through a question with a Yes button first and then a plain message, since the two react
// differently to taps and to closing.
TEST_F(MenuSceneTest, MessageBoxRules) {
  Load();
  ringfall::menus::MenuRouter* ui = menu();
  int yes = 0, closed = 0;
  ui->panels.messageBox->Ask(
      "Sure?", "Title", [&] { ++yes; }, nullptr, 99);  // icon out of range: icon 0
  ASSERT_TRUE(Visible("MenuPanels/messagebox/card/messageYes"));
  EXPECT_EQ(engine::Scene::Find("messageICON")->GetComponent<engine::Image>()->sprite, "icon_gift");
  // The second request is dropped whole, with its callback: closed is still 0 after the first box
  // has been closed.
  ui->panels.messageBox->Inform("ignored", "", [&] { ++closed; });  // one box at a time
  EXPECT_EQ(TextOf("MenuPanels/messagebox/card/messageText"), "Sure?");
  // The position is a share of the backdrop's size. This one is centred and close to an edge,
  // where the card does not cover the backdrop.
  ASSERT_TRUE(Tap("MenuPanels/messagebox/backdrop", {0.5f, 0.05f}));  // a tap beside a question keeps it
  EXPECT_TRUE(Visible("MenuPanels/messagebox"));
  ASSERT_TRUE(Tap("MenuPanels/messagebox/card/messageYes"));
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(Visible("MenuPanels/messagebox"));  // closing is the callback's job
  ui->panels.messageBox->Close();
  EXPECT_EQ(closed, 0);

  ui->panels.messageBox->Inform("Hello", "", [&] { ++closed; });
  EXPECT_FALSE(Visible("MenuPanels/messagebox/card/messageYes"));
  ASSERT_TRUE(Tap("MenuPanels/messagebox/card/messageClose"));
  EXPECT_FALSE(Visible("MenuPanels/messagebox"));
  // Closing a box that is already closed must do nothing; a second run of the callback would make
  // closed 2.
  ui->panels.messageBox->Close();
  EXPECT_EQ(closed, 1);  // the callback runs once
}

TEST_F(MenuSceneTest, AdResultCodesGrantTheirRewards) {
  // Marks the daily reward as already collected on the test clock's date. On a fresh install Load
  // would grant it, with 3 revive hearts, and the revive column below could not start at 0.
  PlayerPrefs::SetInt("rewardsTimes", 3);
  PlayerPrefs::SetString("lastrewards", "2026#3#14#0#0");
  Load();
  ringfall::menus::MenuRouter* ui = menu();
  const int stamina = ringfall::profile::Current().stamina;
  struct Case {
    // Stamina is the gain over the value read after Load, while the other columns are absolute
    // values.
    int code, stamina, revive, tickets, adRevives;
  };
  // The rows build on each other, because nothing is reset between codes. Code 2 adds 3 revive
  // hearts and counts one ad revive; code 4 adds 3 more hearts, making 6, without counting. Codes
  // 0, 3 and 9 repeat the row before or the start values, so they grant nothing.
  const Case cases[] = {{0, 0, 0, 3, 0}, {1, 5, 0, 3, 0}, {2, 5, 3, 3, 1}, {3, 5, 3, 3, 1},
                        {4, 5, 6, 3, 1}, {5, 5, 6, 4, 1}, {9, 5, 6, 4, 1}};
  for (const Case& c : cases) {
    ui->GrantAdReward(c.code);
    SCOPED_TRACE("code " + std::to_string(c.code));
    EXPECT_EQ(ringfall::profile::Current().stamina, stamina + c.stamina);
    EXPECT_EQ(ringfall::profile::Current().reviveMoney, c.revive);
    EXPECT_EQ(ringfall::profile::Current().hellTickets, c.tickets);
    EXPECT_EQ(PlayerPrefs::GetInt("ADReviveUseCount"), c.adRevives);
    EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Waiting);  // nothing revives outside a death
  }
}

TEST_F(MenuSceneTest, TopUpPanelShowsThreeCellsAndGrantsForFree) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/revive/plus"));
  ASSERT_TRUE(Visible("MenuPanels/secondFuncBox/ResourceBox"));
  EXPECT_EQ(TextOf("MenuPanels/secondFuncBox/ResourceBox/card/title"), "Revive hearts");
  ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ResourceBox/card/close"));
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/revive/plus"));  // twice: still three cells
  auto* panel = engine::Scene::Find("ResourceBox")->GetComponent<ringfall::menus::StaminaTopUp>();
  Frames(1);
  ASSERT_EQ(panel->cells().size(), 3u);
  // The login reward may have added hearts during Load, so the gain is measured from the present
  // count and not from zero.
  const int revive = ringfall::profile::Current().reviveMoney;
  // The part of the cell that takes the tap is its child named "text", not the cell itself.
  engine::GameObject* button = panel->cells()[1]->gameObject()->transform()->Find("text")->gameObject();
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, revive + 3);
  // A grant also closes the panel, and the count on the home screen is up to date without a
  // reload.
  EXPECT_FALSE(Visible("MenuPanels/secondFuncBox/ResourceBox"));
  EXPECT_TRUE(Visible("MenuCanvas/mainScence"));
  EXPECT_EQ(TextOf("MenuCanvas/mainScence/revive/count"), std::to_string(revive + 3));
}

// The agreement starts ticked, so the first tap removes it. The start is tried without it, then
// with it, and then requested again while already under way.
TEST_F(MenuSceneTest, StartNeedsThePrivacyAgreementAndIsTakenOnce) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/agree/startGameAgree"));  // untick
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  // Leaves time for a start that was wrongly let through to show up in startGames.
  Frames(60);
  EXPECT_EQ(startGames, 0);
  EXPECT_EQ(engine::Scene::Find("BubbleManager")->GetComponent<ringfall::menus::TipBubble>()->text(),
            "Please agree to the privacy policy first");
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/agree/startGameAgree"));
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  EXPECT_TRUE(menu()->roundStarting);
  auto* start = engine::Scene::Find("mainstart")->GetComponent<ringfall::menus::RoundStartAnimation>();
  start->StartAnimation(0);  // a second request while the first runs
  // Waits for the first start only; a second one caused by the repeated request would show in the
  // count after the further frames below.
  ASSERT_TRUE(RunUntil([this] { return startGames > 0; }, 120));
  EXPECT_TRUE(Visible("MenuCanvas/gameScence/InfoBox"));
  EXPECT_FALSE(Visible("MenuCanvas/mainScence"));
  // Swipes over the round reach the tower: nothing of the interface takes them.
  for (engine::Vector2 p :
       {engine::Vector2{540.0f, 960.0f}, engine::Vector2{540.0f, 1580.0f}, engine::Vector2{200.0f, 400.0f}}) {
    // An interface element that took the touch here, even an invisible one, would keep the swipe
    // from the tower.
    EXPECT_EQ(engine::EventSystem::Raycast(p), nullptr) << p.x << "," << p.y;
  }
  Frames(5);
  EXPECT_EQ(startGames, 1);
  // The first round shows the swipe hint; the first touch closes it for good.
  ASSERT_TRUE(Visible("MenuCanvas/gameScence/swipeHint"));
  // Press and release are given a frame each, so that the press is seen on its own before it ends.
  engine::Input::MouseDown(0, {540.0f, 300.0f});
  Frames(1);
  engine::Input::MouseUp(0, {540.0f, 300.0f});
  Frames(1);
  EXPECT_FALSE(Visible("MenuCanvas/gameScence/swipeHint"));
  // The default of -1 separates a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("isFirstPlay", -1), 0);
}

TEST_F(MenuSceneTest, HellRequestsAreClampedToTheLastStage) {
  Load();
  auto* start = engine::Scene::Find("mainstart")->GetComponent<ringfall::menus::RoundStartAnimation>();
  start->StartAnimation(99);
  // No frame runs between the request and these checks, so the clamped stage, the stored flag and
  // the stage text must be in place when StartAnimation returns.
  EXPECT_EQ(ringfall::profile::Current().hellStage, 12);  // the shipped table has 12 stages
  EXPECT_EQ(PlayerPrefs::GetInt("crazyStat"), 1);
  EXPECT_TRUE(Visible("MenuCanvas/stageText"));
}

TEST_F(MenuSceneTest, PauseStopsTimeAndGoesOn) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  // The pause button belongs to the round, so the test waits until play has begun before tapping
  // it.
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 120));
  ASSERT_TRUE(Tap("MenuCanvas/gameScence/pauseButton"));
  // Pausing works by setting the global time scale to 0, and continuing must bring it back to 1,
  // or the round would stay frozen.
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_TRUE(menu()->paused);
  ASSERT_TRUE(Tap("MenuPanels/pauseMask/card/continue"));
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(Visible("MenuPanels/pauseMask"));
}

TEST_F(MenuSceneTest, PanelsOpenByName) {
  Load();
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case& c :
       {Case{"shop", "MenuPanels/secondFuncBox/ShopBox/card/shopObj"},
        Case{"skins", "MenuPanels/secondFuncBox/ShopBox/card/skinList"}, Case{"settings", "MenuPanels/settingBox"},
        Case{"7day", "MenuPanels/7day"}, Case{"hell", "MenuPanels/hellModeBox"},
        Case{"topup", "MenuPanels/secondFuncBox/ResourceBox"}, Case{"message", "MenuPanels/messagebox"}}) {
    EXPECT_TRUE(ringfall::menus::OpenPanelForPreview(c.name)) << c.name;
    EXPECT_TRUE(Visible(c.shown)) << c.name;
    // A fresh scene for each name, so that a panel left open cannot make the next check pass.
    Load();
  }
  // An unknown name is reported with false and not ignored. "gameover" is no plain panel: it also
  // puts the round into the Dead state, which brings up the revive box.
  EXPECT_FALSE(ringfall::menus::OpenPanelForPreview("nope"));
  EXPECT_TRUE(ringfall::menus::OpenPanelForPreview("gameover"));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
  EXPECT_TRUE(Visible("MenuCanvas/reviveBox"));
}

TEST_F(MenuSceneTest, TheHourlyReviveMoneyOffer) {
  // Stored before Load, so the scene is built for a player at level 7.
  PlayerPrefs::SetInt("currentLevel", 7);
  Load();
  ASSERT_TRUE(Visible("MenuCanvas/mainScence/reviveOffer/AnChanceToGetRevive"));
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/reviveOffer/AnChanceToGetRevive"));
  EXPECT_FALSE(Visible("MenuCanvas/mainScence/reviveOffer/AnChanceToGetRevive"));
  // The time of the tap is stored as text, with three spaces between date and time. The hour is
  // counted from this moment.
  EXPECT_EQ(PlayerPrefs::GetString("LoginSeeAdGetReward_Time"), "2026-03-14   10:20:30");
  // Within the hour the offer stays away, after it it is back.
  clock.Advance(1800.0);
  Load();
  EXPECT_FALSE(Visible("MenuCanvas/mainScence/reviveOffer/AnChanceToGetRevive"));
  // The clock adds up: 1800 s is within the hour, and 1800 + 1900 = 3700 s is just past its 3600
  // s.
  clock.Advance(1900.0);
  Load();
  EXPECT_TRUE(Visible("MenuCanvas/mainScence/reviveOffer/AnChanceToGetRevive"));
}

TEST_F(MenuSceneTest, ASecondTipRestartsFromTheBottom) {
  Load();
  ringfall::menus::TipBubble* bubble = ringfall::menus::TipBubble::Instance();
  ASSERT_NE(bubble, nullptr);
  bubble->ShowText("one");
  Frames(60);
  // Read before the second text, which moves the bubble back. Being above the start height proves
  // that the first tip had risen, so the reset is a real one.
  const float halfway = bubble->tipsBG->transform()->localPosition().y;
  bubble->ShowText("two");
  EXPECT_EQ(bubble->text(), "two");
  // The start height is -1920 / 5 = -384, and it must be reached at once, with no frame in
  // between.
  EXPECT_FLOAT_EQ(bubble->tipsBG->transform()->localPosition().y, static_cast<float>(-1920 / 5));
  EXPECT_GT(halfway, static_cast<float>(-1920 / 5));
  // Long enough for the second tip to run its course, after which the bubble switches itself off.
  Frames(130);
  EXPECT_FALSE(bubble->tipsBG->activeSelf());
}

}  // namespace
}  // namespace menus_test
