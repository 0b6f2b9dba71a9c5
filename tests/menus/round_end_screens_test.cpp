// How the menu's screens arrive and sound: presses, panels opening and
// closing, the death's revive offer seen alone, no pause button over a
// round-end screen.

#include <algorithm>
#include <string>
#include <vector>

#include "ball/round_motion.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_inspector.h"
#include "i18n/language_localization_manager.h"
#include "menu_fixture.h"
#include "menus/key_actions.h"
#include "menus/menu_router.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

// Counts exact clip names in what the null audio backend has recorded, so tests call Clear first
// to leave out the sounds of loading.
int Played(const std::string& clip) {
  const std::vector<std::string> played = engine::Audio::nullBackend().playedSounds();
  return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

// A missing object or one without a CanvasGroup reads as 1, so a result of 1 alone does not show
// that the object is there.
float AlphaOf(engine::GameObject* go) {
  const auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
  return group ? group->alpha : 1.0f;
}

class RoundEndScreens : public MenuSceneTest {
 protected:
  // Plays a round to its death: the ball falls through two gaps onto the deadly layer. The layers
  // are set before Load, which builds the level from them. The extra frame lets the screens react
  // to the new state.
  void Die() {
    layers = {LayerKind::Gap, LayerKind::Gap, LayerKind::Deadly, LayerKind::Gap};
    Load();
    ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
    ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Dead; }, 900));
    Frames(1);
  }
};

TEST_F(RoundEndScreens, TapToPlayHasItsOwnSoundAndAPlainPressClicks) {
  Load();
  engine::Audio::nullBackend().Clear();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  EXPECT_EQ(Played("start"), 1);
  EXPECT_EQ(Played("click"), 0) << "the start sound replaces the click";

  // The music button's handler clicks when it switches the music off and is
  // silent when it switches it on: each press is heard once.
  Load();
  // Counting starts over after the second Load. If a general button click sounded on top of the
  // handler's own, the first press would already give 2; if the silent switch-on had no click, the
  // second would stay at 1.
  engine::Audio::nullBackend().Clear();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/musicButton"));
  EXPECT_EQ(Played("click"), 1);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/musicButton"));
  EXPECT_EQ(Played("click"), 2);
}

TEST_F(RoundEndScreens, PanelsFadeAndGrowInWithASoundAndCloseWithOne) {
  layers = {LayerKind::Solid, LayerKind::Solid, LayerKind::Solid};  // the home ball stays on top: no round starts
  Load();
  engine::Audio::nullBackend().Clear();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton"));
  engine::GameObject* box = Find("MenuPanels/settingBox");
  ASSERT_NE(box, nullptr);
  // One frame starts the motion without finishing it, so alpha and scale are both still below 1.
  Frames(1);
  EXPECT_EQ(Played("panel_open"), 1);
  EXPECT_LT(AlphaOf(box), 1.0f);
  EXPECT_LT(box->transform()->localScale().x, 1.0f);
  Frames(20);
  EXPECT_EQ(AlphaOf(box), 1.0f);
  EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.0f);
  menu()->panels.settings->Close();
  EXPECT_EQ(Played("panel_close"), 1);
  // The exit takes about 10 frames, so 12 are enough for the scale to be put back.
  Frames(12);
  EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.0f) << "whole again for the next time, once it has gone";
}

// Follows one death through all its stages: the offer alone, the offer declined, the game-over
// screen, the restart and a new round. The pause button must stay hidden until that round is in
// play.
TEST_F(RoundEndScreens, TheReviveOfferIsSeenAloneAndNoPauseButtonOverTheGameOverScreen) {
  Die();
  ASSERT_TRUE(Visible("MenuCanvas/reviveBox"));
  engine::GameObject* over = ball()->screens.gameOver.get();
  ASSERT_TRUE(over->activeSelf());
  EXPECT_FALSE(Visible("MenuCanvas/gameScence/pauseButton"));
  // Hold and fade are in seconds, so they are turned into frames at 60 a second, with 4 spare for
  // rounding and start-up.
  Frames(static_cast<int>((ball::kDeathHoldSeconds + ball::kDeathScreenFadeSeconds) * 60.0f) + 4);
  EXPECT_EQ(AlphaOf(Find("MenuCanvas/reviveBox")), 1.0f) << "the offer has faded in";
  // The game-over screen is already active here, so it is hidden by its alpha of 0 alone; as it
  // also blocks no raycasts, it cannot swallow taps while unseen.
  EXPECT_EQ(AlphaOf(over), 0.0f) << "the game-over screen waits under the offer";
  EXPECT_FALSE(over->GetComponent<engine::CanvasGroup>()->blocksRaycasts);

  EXPECT_EQ(TextOf("BallCanvas/restartMenu/bestCaption"),
            ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString("BEST_SCORE"))
      << "the old best is labelled";
  ASSERT_TRUE(Tap("MenuCanvas/reviveBox/noThanks"));
  Frames(1);
  EXPECT_GT(AlphaOf(over), 0.0f) << "declined: the game-over screen comes at once";
  Frames(30);
  EXPECT_EQ(AlphaOf(over), 1.0f);
  EXPECT_FALSE(Visible("MenuCanvas/gameScence/pauseButton"));

  // The restart button appears later than the screen it sits on, so the test waits for it before
  // tapping.
  ASSERT_TRUE(RunUntil([&] { return ball()->screens.restartButton->activeSelf(); }, 120));
  ASSERT_TRUE(Tap("BallCanvas/restartMenu/restartBTN"));
  // The tap itself is the condition: it is tried again until the reloaded home screen takes it,
  // and the first success ends the wait.
  ASSERT_TRUE(RunUntil([&] { return Tap("MenuCanvas/mainScence/tapToPlay"); }, 120));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 300));
  Frames(1);
  EXPECT_TRUE(Visible("MenuCanvas/gameScence/pauseButton")) << "a new round has its pause button";
}

TEST_F(RoundEndScreens, ScorePopupsShowOnTheScreenDuringPlay) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  // Stops at the first points of the round, which is why exactly one popup is expected below.
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.score > 0; }, 900));
  Frames(1);
  int shown = 0;
  for (const engine::UiWidgetInfo& w : engine::InspectUi().widgets) {
    if (w.kind != "text" || w.path.find("ScorePopup") == std::string::npos) continue;
    ++shown;
    EXPECT_EQ(w.text.substr(0, 1), "+");
    // The interface is 1080 by 1920, so 540 is the middle; the checks keep the whole popup in the
    // right half and inside the screen.
    EXPECT_GT(w.x, 540.0f) << "right of the ball, which drops down the middle";
    EXPECT_LT(w.x + w.width, 1080.0f);
    EXPECT_GT(w.y, 0.0f);
    EXPECT_LT(w.y + w.height, 1920.0f);
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(RoundEndScreens, AWinShowersConfettiOverTheFinishScreenWhichArrivesWithMotion) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Event; }, 900));
  ASSERT_TRUE(RunUntil([] { return Visible("BallCanvas/finishMenu/nextStageBTN"); }, 120));
  engine::GameObject* finish = ball()->screens.finish.get();
  EXPECT_LT(AlphaOf(finish), 1.0f) << "the finish screen fades in";
  // The label is the translated caption, a space and the number, so cutting off the caption's
  // length leaves only digits for stoi.
  const std::string caption = ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString("SCORE_GAINED") +
                              " ";
  const std::string early = TextOf("BallCanvas/finishMenu/finishScoreText");
  ASSERT_EQ(early.rfind(caption, 0), 0u) << early;
  // Read soon after the screen appears, the number must still be below the final score; 60 frames
  // later it must equal it.
  EXPECT_LT(std::stoi(early.substr(caption.size())), BallController::roundState.score) << "the score counts up";
  Frames(30);
  EXPECT_EQ(AlphaOf(finish), 1.0f);
  Frames(30);
  EXPECT_EQ(TextOf("BallCanvas/finishMenu/finishScoreText"), caption + std::to_string(BallController::roundState.score))
      << "to the round's score";
  // Two passes are needed: the highest canvas order of the finish screen must be known before a
  // piece can be compared with it, wherever the widgets stand in the snapshot. The start value of
  // -1 shows when none was found.
  int finishOrder = -1, pieces = 0, piecesOver = 0;
  const engine::UiSnapshot snap = engine::InspectUi();
  for (const engine::UiWidgetInfo& w : snap.widgets) {
    if (w.path.rfind("BallCanvas/finishMenu", 0) == 0) finishOrder = std::max(finishOrder, w.canvasOrder);
  }
  for (const engine::UiWidgetInfo& w : snap.widgets) {
    if (w.path.rfind("Confetti/", 0) != 0 || w.kind != "image") continue;
    ++pieces;
    // The comparison adds 1 or 0, so piecesOver equals pieces only if not one piece lies at or
    // below the finish screen.
    piecesOver += w.canvasOrder > finishOrder;
  }
  ASSERT_GE(finishOrder, 0);
  EXPECT_GT(pieces, 10) << "confetti is falling on the screen";
  EXPECT_EQ(piecesOver, pieces) << "every piece is drawn over the finish screen";
  Frames(120);
  const engine::UiSnapshot later = engine::InspectUi();
  EXPECT_EQ(std::count_if(later.widgets.begin(), later.widgets.end(),
                          [](const auto& w) { return w.path.rfind("Confetti/", 0) == 0; }),
            0)
      << "and gone a few seconds later";
}

TEST_F(RoundEndScreens, AChargedBallGlowsBeforeItSmashes) {
  // Three gaps in a row give the ball the free fall that charges it, and the solid layers below
  // are there for it to smash.
  layers = {LayerKind::Gap, LayerKind::Gap, LayerKind::Gap, LayerKind::Solid, LayerKind::Solid};
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 300));
  engine::GameObject* charged = ball()->skinEffectSlots[BallController::kChargedTrail].object.get();
  ASSERT_NE(charged, nullptr);
  engine::Transform* glow = charged->transform()->Find("glow");
  ASSERT_NE(glow, nullptr);
  // The glow object exists from the start and is only switched on, so the test can fetch it before
  // the ball is charged.
  EXPECT_FALSE(glow->gameObject()->activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return ball()->Charged(); }, 600));
  Frames(1);
  EXPECT_TRUE(glow->gameObject()->activeInHierarchy()) << "the glow is up while the ball is charged";
  EXPECT_GT(glow->transform()->localScale().x, 1.0f) << "around the ball, larger than it";
}

// The fade is read at three moments: just after Load, 5 frames on when it must be lighter, and 20
// frames after that, beyond the 15 that a quarter of a second takes, when its object must be gone.
TEST_F(RoundEndScreens, ALoadComesUpOutOfDarkAndTheHomeScreenFadesIntoPlay) {
  Load();  // its first frames have run
  engine::GameObject* cover = engine::Scene::Find("ScreenFade/Cover");
  ASSERT_NE(cover, nullptr) << "the fade is still up a few frames in";
  const float early = cover->GetComponent<engine::Image>()->color.a;
  EXPECT_GT(early, 0.0f);
  Frames(5);
  EXPECT_LT(cover->GetComponent<engine::Image>()->color.a, early) << "it lifts";
  Frames(20);
  EXPECT_EQ(engine::Scene::Find("ScreenFade/Cover"), nullptr) << "and is gone after a quarter of a second";

  ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
  // A quarter of a second after the tap the swoop is still under way, so the home screen is caught
  // partly faded.
  Frames(15);
  EXPECT_LT(AlphaOf(Find("MenuCanvas/mainScence")), 1.0f) << "the home screen fades while the camera swoops down";
  ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Playing; }, 300));
}

// Both ways out of a level go through the same checks: the cover goes up with the tap, darkens
// while the old scene stands, and the new scene starts dark and lifts.
TEST_F(RoundEndScreens, LeavingALevelTheScreenGoesDarkBeforeTheLoadThenComesUpAgain) {
  struct Case {
    const char* name;
    bool win;
    const char* button;
  } cases[] = {{"restart after a death", false, "BallCanvas/restartMenu/restartBTN"},
               {"next level after a win", true, "BallCanvas/finishMenu/nextStageBTN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.win) {
      // With nothing but gaps the ball falls straight through to the finish, which is the quickest
      // win.
      layers = {LayerKind::Gap, LayerKind::Gap, LayerKind::Gap};
      Load();
      ASSERT_TRUE(Tap("MenuCanvas/mainScence/tapToPlay"));
      ASSERT_TRUE(RunUntil([] { return BallController::roundState.state == BallController::PlayState::Event; }, 900));
    } else {
      Die();
      ASSERT_TRUE(RunUntil([&] { return Tap("MenuCanvas/reviveBox/noThanks"); }, 120));
    }
    ASSERT_TRUE(RunUntil([&] { return Visible(c.button); }, 300));
    // Lets the round-end screen finish its own fade, so that only the switch changes the picture
    // from here on.
    Frames(40);  // the screen has arrived
    ASSERT_EQ(engine::Scene::Find("ScreenFade/Cover"), nullptr) << "the load's own fade is long gone";
    // This object belongs to the old scene and goes with it, so its disappearance tells the exact
    // frame of the switch.
    engine::GameObject::Create("oldSceneMark");
    ASSERT_TRUE(Tap(c.button));

    // Looked up with no frame in between, so the cover has to be created by the tap itself.
    engine::GameObject* cover = engine::Scene::Find("ScreenFade/Cover");
    ASSERT_NE(cover, nullptr) << "a cover goes up at the switch";
    EXPECT_FALSE(ringfall::menus::PressConfirmKey()) << "the screen going away takes no key";
    Frames(1);
    int coverOrder = -1, lit = 0;
    const engine::UiSnapshot snap = engine::InspectUi();
    for (const engine::UiWidgetInfo& w : snap.widgets) {
      if (w.path == "ScreenFade/Cover") coverOrder = w.canvasOrder;
    }
    // Adds up the confetti pieces drawn above the cover, which would stay bright while everything
    // else darkens.
    for (const engine::UiWidgetInfo& w : snap.widgets)
      lit += w.path.rfind("Confetti/", 0) == 0 && w.canvasOrder > coverOrder;
    EXPECT_GE(coverOrder, 0);
    EXPECT_EQ(lit, 0) << "no confetti is drawn over the darkening screen";
    float dark = cover->GetComponent<engine::Image>()->color.a;
    int frames = 0;
    // The alpha is read before each frame runs, so the old cover is touched only while its scene
    // still stands; dark keeps the last value before the switch.
    while (engine::Scene::Find("oldSceneMark") && frames < 60) {
      const float now = cover->GetComponent<engine::Image>()->color.a;
      EXPECT_GE(now, dark) << "darkening, frame " << frames;
      EXPECT_FALSE(Visible("MenuCanvas/gameScence/pauseButton")) << "no pause button comes back, frame " << frames;
      dark = now;
      Frames(1);
      ++frames;
    }
    // One frame ran before counting began; 10 to 14 more make roughly a fifth of a second.
    EXPECT_GE(frames, 10) << "the scene waits out the fade";
    EXPECT_LE(frames, 14);
    EXPECT_GT(dark, 0.9f) << "nearly black when the new scene comes";
    // The cover has to be looked up again, because the earlier pointer belonged to the scene that
    // is gone.
    engine::GameObject* up = engine::Scene::Find("ScreenFade/Cover");
    ASSERT_NE(up, nullptr);
    const float first = up->GetComponent<engine::Image>()->color.a;
    EXPECT_GT(first, 0.5f) << "the new scene starts dark";
    Frames(5);
    EXPECT_LT(up->GetComponent<engine::Image>()->color.a, first) << "and comes up";
  }
}

}  // namespace
}  // namespace menus_test
