// Ending rounds and moving between them, on the real scene objects.
#include <gtest/gtest.h>

#include "ball/fx.h"
#include "ball_fixture.h"
#include "data/game_config.h"
#include "engine/core/log_capture.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "i18n/language_localization_manager.h"
#include "profile/profile.h"

using ringfall::round::BallController;
using ringfall::round::IRoundAds;
using ringfall::round::IRoundMenu;

namespace balltest {
namespace {

// Round state sits in the static BallController::roundState and in PlayerPrefs, not only in the
// ball, so cases that loop over a table call TearDown and SetUp themselves to start a row the way
// a new test would start.
class RoundFlow : public BallTest {
 protected:
  // Builds a tower of gaps with one deadly layer at index deadlyAt, so the ball falls freely until
  // it dies there: (3, 2) gives gap, gap, deadly. A deadlyAt outside 0..layers-1 leaves no deadly
  // layer and the wait fails. A failed ASSERT here returns from this helper alone; the calling
  // test carries on with its own checks.
  void DieOnLayer(int layers, int deadlyAt) {
    std::vector<LayerSpec> outline;
    for (int i = 0; i < layers; ++i) outline.push_back(i == deadlyAt ? Deadly() : GapAll());
    Build(outline);
    Play();
    ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Dead; }, 1200));
  }
};

TEST_F(RoundFlow, DeathStopsTheBallAndOpensTheGameOverScreen) {
  DieOnLayer(3, 2);
  EXPECT_FALSE(ball->isActive);
  EXPECT_TRUE(ball->Body()->isKinematic());
  EXPECT_EQ(ball->currentLayerIndex, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount"), 1);
  EXPECT_TRUE(ball->screens.gameOver->activeSelf());
  EXPECT_TRUE(ball->screens.homeButton->activeSelf());
  EXPECT_FALSE(ball->screens.restartButton->activeSelf());
  EXPECT_EQ(Sounds(ball->deathSound), 1);
  EXPECT_EQ(ball->transform()->localScale().y, 1.7f);
  EXPECT_EQ(ballfx::CurrentAnim(ball->animator.get()), "die");
  // 2 of 3 intervals: floor(66.6) percent.
  EXPECT_EQ(ballfx::GetText(ball->screens.gameOverProgressText.get()), "Completed <color=#8BFF7F>66%</color>");
  // The contact that killed also ran as a landing: the streak ends at L.
  EXPECT_EQ(ball->scoreInRow, 1);

  // A second deadly contact counts once.
  ball->Fail();
  // Fail has to return early once the round is dead. Otherwise one death with two contacts would
  // raise the stored count to 2 and play the sound again.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount"), 1);
  EXPECT_EQ(Sounds(ball->deathSound), 1);

  // The restart button comes after its delay.
  Frames(30);
  // Hidden after 30 frames and shown after 70 in total: the test brackets the delay instead of
  // pinning it to an exact frame.
  EXPECT_FALSE(ball->screens.restartButton->activeSelf());
  Frames(40);
  EXPECT_TRUE(ball->screens.restartButton->activeSelf());
}

// The comparison is strict: 9 against a stored 5 is a record, while a tie at 9 is reported as an
// ordinary score and leaves the stored best as it was.
TEST_F(RoundFlow, ScoreAboveTheBestIsARecord) {
  struct Case {
    int stored, score;
    const char* text;
    int storedAfter;
  } cases[] = {{5, 9, "NEW_RECORD", 9}, {9, 9, "SCORE_GAINED", 9}, {12, 9, "SCORE_GAINED", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    TearDown();
    SetUp();
    engine::PlayerPrefs::SetInt("bestScore", c.stored);
    Build({Deadly()});
    Play();
    // The score is set by hand once play has begun. The tower's one layer is deadly, so the ball
    // passes nothing that could add points before the screen reads the value.
    BallController::roundState.score = c.score;
    ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Dead; }, 240));
    EXPECT_EQ(ballfx::GetText(ball->screens.gameOverRecord.get()),
              ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(c.text));
    // The screen shows the best from before this round. In the first row it reads 5 although the
    // stored best has become 9, so the old value must be read before the new one is written.
    EXPECT_EQ(ballfx::GetText(ball->screens.gameOverBest.get()), std::to_string(c.stored));
    EXPECT_EQ(ballfx::GetText(ball->screens.gameOverScore.get()), std::to_string(c.score));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bestScore"), c.storedAfter);
  }
}

// Dying on layer 2 and reviving puts the index back to 1 and lifts the ball by 20 units. Index and
// height have to move together, or the ball would be compared with the wrong layer on its way
// down.
TEST_F(RoundFlow, ReviveLiftsTheBallOneLayerUpWithAShield) {
  DieOnLayer(4, 2);
  const float diedAt = BallY();
  const float cameraY = camera->transform()->position().y;
  ball->Revive();
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  EXPECT_TRUE(ball->isActive);
  EXPECT_FALSE(ball->Body()->isKinematic());
  EXPECT_EQ(ball->currentLayerIndex, 1);
  EXPECT_FLOAT_EQ(BallY(), diedAt + 20.0f);
  // The camera rises by the same 20 units as the ball, which keeps their distance unchanged across
  // the revive.
  EXPECT_FLOAT_EQ(camera->transform()->position().y, cameraY + 20.0f);
  EXPECT_FLOAT_EQ(ball->transform()->localScale().x, 1.816f);
  EXPECT_TRUE(ball->SlotActive(BallController::kReviveShield));
  EXPECT_EQ(tower->revives, 1);
  EXPECT_FALSE(ball->screens.gameOver->activeSelf());

  // A second revive (menu path and BallController together) revives once.
  ball->Revive();
  // The first call has already set the state to Playing, so the second finds no death to undo.
  // Without that check the count would reach 2 and the index would drop to 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveCount"), 1);
  EXPECT_EQ(ball->currentLayerIndex, 1);

  // Down again: layer 1 scores once more, the shield shatters the deadly layer.
  const int before = BallController::roundState.score;
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 3; }, 1200));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Playing);
  EXPECT_GT(BallController::roundState.score, before);
  EXPECT_FALSE(ball->SlotActive(BallController::kReviveShield));
  // Waiting for any state other than Playing lets a wrong death end the wait at once; the next
  // line then reports which state it was instead of a timeout.
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state != BallController::PlayState::Playing; }, 1200));
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Event);  // reached the finish
}

// One layer up from index 0 would be -1, so the index is held at 0.
TEST_F(RoundFlow, ReviveAfterDyingOnTheTopLayerKeepsIndexZero) {
  DieOnLayer(2, 0);
  ball->Revive();
  EXPECT_EQ(ball->currentLayerIndex, 0);
}

// Two separate refusals are tested. The first call meets a living ball; for the second the ball is
// made dead by hand, which leaves the hell stage as the reason to refuse.
TEST_F(RoundFlow, ReviveDoesNothingInHellModeOrWhileAlive) {
  Build({Solid()});
  Play();
  ball->Revive();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveCount"), 0);
  ringfall::profile::Current().hellStage = 3;
  BallController::roundState.state = BallController::PlayState::Dead;
  ball->isActive = false;
  ball->Revive();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveCount"), 0);
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
}

TEST_F(RoundFlow, WinRunsTheWinSequenceOnceAndNextStageReloadsOnce) {
  // NextStage reloads the active scene, so one has to be registered and loaded first. Its setup
  // function is empty because the test counts loads and needs no content.
  engine::SceneManager::RegisterScene("Round", [] {});
  engine::SceneManager::LoadSceneNow("Round");
  ringfall::profile::Current().level = 3;
  engine::PlayerPrefs::SetInt("FailCount", 4);
  ringfall::profile::Current().ownedSkins = "11111111111111111111";  // no skin to unlock: no popup
  Build({GapAll()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Event; }, 600));
  // If this call started a second win sequence, the level would go from 3 to 5 instead of 4.
  ball->Win();  // a second finish contact in the same round
  ball->Next();
  EXPECT_TRUE(BallController::roundState.goToNextLevel);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount"), 0);
  Frames(10);
  // The win sequence spans frames: after 10 the round is still in Event, and after 20 it is
  // Waiting with the level advanced and the finish screen open.
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Event);
  Frames(10);
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Waiting);
  EXPECT_EQ(ringfall::profile::Current().level, 4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevel"), 4);
  EXPECT_TRUE(ball->screens.finish->activeSelf());
  EXPECT_EQ(ballfx::GetText(ball->screens.finishLevelText.get()),
            ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString("LEVEL_X", "4"));
  // The comparison above uses the same lookup on both sides and would also hold if the text lacked
  // its number. Looking for the 4 shows that the level was really filled in.
  EXPECT_NE(ballfx::GetText(ball->screens.finishLevelText.get()).find('4'), std::string::npos);
  EXPECT_EQ(ringfall::profile::Current().stamina, GameConfig::Var(GameConfig::FinishGiveSpirit));

  int loads = 0;
  // Counting starts here, so the load at the top of the test is not included. The handler captures
  // the local loads by reference and must be removed before the test returns, or a later load
  // would write to a dead variable.
  const int handle = engine::SceneManager::AddSceneLoadedHandler([&](const std::string&) { ++loads; });
  ball->NextStage();
  ball->NextStage();  // a double tap
  // The stored count is 1 after two calls, so the second tap has to be turned away before it
  // counts the level again.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LastCPCount"), 1);
  EXPECT_FALSE(ball->screens.finish->activeSelf());
  Frames(6);
  EXPECT_EQ(loads, 0) << "the screen goes dark first";
  Frames(14);
  EXPECT_EQ(loads, 1) << "then the level loads, once";
  engine::SceneManager::RemoveSceneLoadedHandler(handle);
}

// The skin is owned as soon as the win is reached, but the level waits for the popup's answer.
// Declining also lets the sequence continue, taking the level from 4 to 5.
TEST_F(RoundFlow, WinThatUnlocksASkinWaitsForThePopup) {
  ringfall::profile::Current().level = 4;  // shown as level 5: skin 1 needs level 5
  Build({GapAll()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Event; }, 600));
  EXPECT_EQ(ball->unlockedSkin, 1);
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(1));
  EXPECT_TRUE(ball->screens.newSkin->activeSelf());
  // Thirty frames is longer than the 20 in which a win without a popup completes, so an unchanged
  // level means the sequence is really waiting and is not merely slow.
  Frames(30);
  EXPECT_EQ(ringfall::profile::Current().level, 4);  // nothing advances before the answer
  ball->OnNewSkinDeclined();
  Frames(30);
  EXPECT_EQ(ringfall::profile::Current().level, 5);
  EXPECT_FALSE(ball->screens.newSkin->activeSelf());
}

// With levelType 2 the deadly layer ends the round in Event instead of Dead, and the fail count
// stays at 0. The level then advances through the same delayed sequence as an ordinary win.
TEST_F(RoundFlow, DigLevelDeathIsAWinAndTheLevelMovesOn) {
  ringfall::profile::Current().levelType = 2;
  // Owning the skins beforehand keeps the unlock popup away, which would otherwise hold the level
  // back until it was answered.
  ringfall::profile::Current().ownedSkins = "11111111111111111111";
  Build({GapAll(), Deadly()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Event; }, 600));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount"), 0);
  EXPECT_EQ(ringfall::profile::Current().depth, 1);  // the passed layer added depth
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentDepth"), 1);
  Frames(30);
  EXPECT_EQ(ringfall::profile::Current().level, 1);
}

// A restart goes ahead even with no stamina: 0 stays 0 and does not become negative. With 3 it
// costs one point despite the two calls, and with infinite stamina it costs nothing.
TEST_F(RoundFlow, RestartSpendsStaminaOnlyWhenCoveredAndOnce) {
  engine::SceneManager::RegisterScene("Round", [] {});
  engine::SceneManager::LoadSceneNow("Round");
  struct Case {
    int stamina;
    bool infinite;
    int after;
  } cases[] = {{0, false, 0}, {3, false, 2}, {3, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamina);
    TearDown();
    SetUp();
    engine::SceneManager::RegisterScene("Round", [] {});
    engine::SceneManager::LoadSceneNow("Round");
    ringfall::profile::Current().stamina = c.stamina;
    ringfall::profile::Current().infiniteStamina = c.infinite;
    // A nonzero score is needed here, since the 0 expected after the restart would otherwise prove
    // nothing about the reset.
    BallController::roundState.score = 40;
    Build({Solid()});
    ball->Restart();
    // The second call stands for a double tap; one session counted and one stamina point spent
    // show that it was ignored.
    ball->Restart();
    EXPECT_EQ(ringfall::profile::Current().stamina, c.after);
    EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Waiting);
    EXPECT_EQ(BallController::roundState.score, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sessionsCount"), 1);
    Frames(10);
    EXPECT_FALSE(engine::SceneManager::isLoadPending());
    Frames(6);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Round");
  }
}

TEST_F(RoundFlow, HellRecordComparesWithTheBestFromBeforeTheRound) {
  struct Case {
    int storedBest, layer;
    const char* now;
    const char* best;
    int storedAfter;
  } cases[] = {{40, 37, "37%", "40%", 40}, {40, 45, "45%", "45%", 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    TearDown();
    SetUp();
    ringfall::profile::Current().hellStage = 2;
    ringfall::profile::Current().SetHellRecord(2, c.storedBest);
    std::vector<LayerSpec> layers(100, GapAll());  // 101 layers with the finish: index = percent
    Build(layers);
    Play();
    Frames(1);
    // The index is moved by hand to skip the long fall. The next frame already writes 45 over the
    // stored 40, so by the time Fail runs, a comparison with the stored record would find 45
    // against 45 and miss the new record. The best therefore has to be remembered from before the
    // round.
    ball->currentLayerIndex = c.layer;
    Frames(1);  // the frame step stores the new progress at once
    ball->Fail();
    EXPECT_EQ(ballfx::GetText(ball->screens.gameOverScore.get()), c.now);
    // The best shown is the higher of the old record and this round: 40% for a run of 37, but 45%
    // for a run of 45.
    EXPECT_EQ(ballfx::GetText(ball->screens.gameOverBest.get()), c.best);
    EXPECT_EQ(ringfall::profile::Current().HellRecord(2), c.storedAfter);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount"), 0);
    const std::string record = ballfx::GetText(ball->screens.gameOverRecord.get());
    // One check serves both rows: the text must contain a line starting with the layer number
    // exactly when the old best was beaten, so true for 45 over 40 and false for 37.
    EXPECT_EQ(record.find("\n" + std::to_string(c.layer)) != std::string::npos, c.layer > c.storedBest) << record;
  }
}

TEST_F(RoundFlow, HellCountersShowTheLayerAndWhatRemains) {
  // Records each call as "current|remain", so the test sees both the texts and how many times they
  // were sent.
  struct Menu : IRoundMenu {
    std::vector<std::string> shown;
    void SetHellTexts(const std::string& current, const std::string& remain) override {
      shown.push_back(current + "|" + remain);
    }
  };
  ringfall::profile::Current().hellStage = 1;
  Build({GapAll(), GapAll(), GapAll(), GapAll()});
  auto menu = std::make_shared<Menu>();
  ball->menu = menu;
  Play();
  Frames(2);
  // The remaining count leaves out the current layer: with 5 layers, index 0 gives 4 and index 3
  // gives 1. Running two frames per index would expose a text sent on every frame.
  ball->currentLayerIndex = 3;
  Frames(2);
  // Texts change only with the layer; 5 layers with the finish.
  EXPECT_EQ(menu->shown, (std::vector<std::string>{"0|Layers left: 4", "3|Layers left: 1"}));
  EXPECT_EQ(ringfall::profile::Current().HellRecord(1), 75);  // 3 of 4 intervals, stored as it is reached
}

// The tower has layer 0 and the finish at index 1. The ball is placed 10 units below the finish,
// where advancing the index once more would read past the end of the layer list.
TEST_F(RoundFlow, FallingBelowTheFinishLayerEndsTheRoundWithAnErrorLine) {
  Build({Solid()});
  Play();
  Frames(1);
  engine::LogCapture log;
  ball->currentLayerIndex = 1;  // the finish layer
  ball->transform()->SetPosition({0.0f, LayerY(1) - 10.0f, -4.0f});
  Frames(3);
  EXPECT_EQ(ball->currentLayerIndex, 1);  // never past the list
  EXPECT_EQ(BallController::roundState.state, BallController::PlayState::Dead);
  // Three frames pass with the ball below the finish, yet one line is logged, because the first
  // detection ends the round.
  EXPECT_EQ(log.Count(engine::LogType::Error, "fell below the finish layer"), 1);
}

// Layer 0 meets two break requests and then the ball's passage. Together they may add one to the
// depth, both in the profile and in its stored copy.
TEST_F(RoundFlow, ALayerBrokenTwiceAddsDepthOnce) {
  ringfall::profile::Current().levelType = 2;
  Build({Solid(), Solid(), Solid()});
  Play();
  Frames(1);
  ball->powerUps.Flash();                                                    // breaks layer 0 ...
  ball->BreakCurrentLayer();                                                 // ... which a second request finds broken
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 1; }, 600));  // ... and the ball passes it
  EXPECT_EQ(ringfall::profile::Current().depth, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentDepth"), 1);
}

// The calls alternate between counting and showing, so four of them give totals of 0, 1, 1 and 2.
TEST_F(RoundFlow, PlayCpadShowsAnInterstitialEverySecondLevel) {
  struct Ads : IRoundAds {
    int shown = 0;
    void ShowInterstitial(const std::string& position) override {
      EXPECT_EQ(position, "GameOver");
      ++shown;
    }
  };
  Build({Solid()});
  auto ads = std::make_shared<Ads>();
  ball->ads = ads;
  std::vector<int> after;
  for (int i = 0; i < 4; ++i) {
    ball->CountTowardsInterstitial();
    after.push_back(ads->shown);
  }
  EXPECT_EQ(after, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(RoundFlow, DecorationTrackChecksItsIndexAndReadsTheCurrencyBack) {
  engine::PlayerPrefs::SetInt("currency", 50);
  engine::PlayerPrefs::SetInt("currentObjectLevel", 7);  // more than the scene has
  Build({Solid()});
  Frames(1);
  EXPECT_EQ(ball->decorationCurrency, 50);
  ball->decorationLevel = 0;
  ball->decorationPrices = {30, 30};
  // The price of 30 is covered by the 50 held, so the missing scene object is what stops the
  // purchase. The currency must still be 50 and not 20, which means the object is checked before
  // anything is paid.
  ball->LevelUp();
  EXPECT_EQ(ball->decorationLevel, 0);  // no objects in this scene: the shop instead
  EXPECT_EQ(ball->decorationCurrency, 50);
  ball->decorationLevel = 9;
  // Index 9 lies beyond the two prices, so it has to be checked before the list is read.
  ball->LevelUp();  // outside the price list: nothing
  EXPECT_EQ(ball->decorationCurrency, 50);
}

}  // namespace
}  // namespace balltest
