// The moments of a round that are heard and seen: each plays its own sound
// (a file the game ships), a death breaks the ball and holds the game-over
// screen back, and the round-end screens arrive with motion.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ball/ball_shatter.h"
#include "ball/fx.h"
#include "ball/round_motion.h"
#include "ball_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel_motion.h"
#include "i18n/language_localization_manager.h"
#include "profile/profile.h"

using ringfall::round::BallController;

namespace balltest {
namespace {

class MomentSounds : public BallTest {};

// Returns an empty name for a missing object as well as for one without an audio source, so the
// caller needs a single check.
std::string ClipOf(const engine::Ref<engine::GameObject>& sound) {
  const auto* source = sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
  return source ? source->clip : std::string();
}

TEST_F(MomentSounds, EverySoundObjectPlaysAShippedFile) {
  Build({Solid()});
  // The path starts from the source directory given at build time, so the test does not depend on
  // where it is run.
  const std::filesystem::path folder = std::filesystem::path(RINGFALL_SOURCE_DIR) / "assets" / "Sounds";
  std::set<std::string> clips;
  // Pointers to members let one loop visit all the sound fields. A new sound belongs in this list,
  // and the expected count below rises with it.
  for (auto field : {&BallController::passSound, &BallController::splashSound, &BallController::deathSound,
                     &BallController::coinSound, &BallController::diamondSound, &BallController::crownSound,
                     &BallController::winSound, &BallController::glassBreakSound, &BallController::breakSound,
                     &BallController::fireworksSound, &BallController::chargeSound, &BallController::reviveSound,
                     &BallController::boostSound, &BallController::flashSound, &BallController::finishSound}) {
    const std::string clip = ClipOf(ball->*field);
    ASSERT_FALSE(clip.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / (clip + ".wav"))) << clip;
    // The set drops repeats, so two fields sharing a clip would leave 14 names instead of 15.
    clips.insert(clip);
  }
  EXPECT_EQ(clips.size(), 15u) << "each moment has a sound of its own";
}

// Each case builds its own tower and brings its moment about, and the shared loop then checks the
// sound. An ASSERT inside a lambda leaves only that lambda, so the count is still checked
// afterwards.
TEST_F(MomentSounds, EachMomentPlaysItsSoundOnce) {
  struct Case {
    const char* name;
    // A pointer to member, not a reference, because each Build replaces the ball the sound belongs
    // to.
    engine::Ref<engine::GameObject> BallController::*sound;
    std::function<void()> happen;
  } cases[] = {
      {"the streak reaches the charge", &BallController::chargeSound,
       [this] {
         // Four open layers let the streak grow without a contact that would reset it.
         Build({GapAll(), GapAll(), GapAll(), GapAll(), Solid()});
         Play();
         ASSERT_TRUE(RunUntil([&] { return ball->Charged(); }, 600));
       }},
      {"a charged ball smashes a plain layer", &BallController::breakSound,
       [this] {
         Build({Solid(), Solid()});
         Play();
         // glassStyle is left alone here, so the smash plays the plain break sound and not the
         // glass one.
         ball->scoreInRow = 10;
         ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == 1; }, 240));
       }},
      {"a revive", &BallController::reviveSound,
       [this] {
         // The ball has to die first: the open layer drops it onto the deadly ring, and the revive
         // follows from the Dead state.
         Build({GapAll(), Deadly()});
         Play();
         ASSERT_TRUE(
             RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Dead; }, 1200));
         ball->Revive();
       }},
      {"the boost pickup", &BallController::boostSound,
       [this] {
         Build(std::vector<LayerSpec>(8, Solid()));
         Play();
         ball->powerUps.Boost();
       }},
      {"the flash pickup", &BallController::flashSound,
       [this] {
         Build({Solid(), Solid(), Solid()});
         Play();
         ball->powerUps.Flash();
       }},
      {"the finish screen", &BallController::finishSound,
       [this] {
         // With a single open layer, the next thing the ball meets is the finish layer.
         Build({GapAll()});
         Play();
         ASSERT_TRUE(RunUntil([&] { return ball->screens.finish->activeSelf(); }, 1200));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.happen();
    // Exactly one: a sound triggered twice for the same moment fails just as a silent one does.
    EXPECT_EQ(Sounds(ball->*c.sound), 1);
  }
}

TEST_F(MomentSounds, PassesRiseInPitchAlongAStreakAndABounceResetsIt) {
  Build({GapAll(), GapAll(), GapAll(), Solid()});
  Play();
  std::vector<float> pitches;
  for (int passed = 1; passed <= 3; ++passed) {
    ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex == passed; }, 600));
    // Read as soon as the index changes, before the next pass gives the same sound object a new
    // pitch.
    pitches.push_back(ballfx::State(ball->passSound.get())->pitch);
  }
  // The pitch climbs by 0.2 with each pass: 1.2, 1.4, 1.6.
  EXPECT_FLOAT_EQ(pitches[0], 1.2f);
  EXPECT_FLOAT_EQ(pitches[1], 1.4f);
  EXPECT_FLOAT_EQ(pitches[2], 1.6f);
  ASSERT_TRUE(RunUntil([&] { return Sounds(ball->splashSound) > 0; }, 600)) << "a bounce on the solid layer";
  // A bounce puts the streak back to the level number, not to zero.
  EXPECT_EQ(ball->scoreInRow, ball->LevelNumber()) << "the next pass starts low again";
}

// Follows the game-over screen through three stretches counted in frames: hidden during the hold,
// partly faded in, then fully shown. Every frame count is relative to the moment of death, so no
// extra frames may be slipped in between.
TEST_F(MomentSounds, ADeathBreaksTheBallAndHoldsTheGameOverScreenBack) {
  Build({GapAll(), Deadly()});
  Play();
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.state == BallController::PlayState::Dead; }, 1200));
  engine::GameObject* shatter = engine::Scene::Find("wEffS/BallShatter");
  ASSERT_NE(shatter, nullptr) << "the ball bursts into shards";
  EXPECT_EQ(shatter->transform()->childCount(), BallShatter::kShards);
  EXPECT_TRUE(camera->isshakeCamera) << "the camera shakes";

  auto* motion = ball->screens.gameOver->GetComponent<engine::PanelMotion>();
  ASSERT_NE(motion, nullptr);
  auto* group = ball->screens.gameOver->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(ball->screens.gameOver->activeSelf()) << "the screen is up at once, as the round flow says";
  // The screen is active but fully transparent, so code that asks whether it is up gets yes while
  // the player still sees the burst.
  EXPECT_EQ(group->alpha, 0.0f) << "but not seen during the hold";
  // Stops two frames before the hold ends, where the screen must still be invisible.
  Frames(static_cast<int>(ball::kDeathHoldSeconds * 60.0f) - 2);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_NE(engine::Scene::Find("wEffS/BallShatter"), nullptr) << "the shards still fly";
  // Six more frames end four past the hold, so the fade has begun but cannot be complete.
  Frames(6);
  EXPECT_GT(group->alpha, 0.0f) << "then it fades in";
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_LT(ball->screens.gameOver->transform()->localScale().x, 1.0f) << "and grows";
  // Together with the four frames already spent in the fade, this ends six frames after it should
  // be over, so exact end values can be expected.
  Frames(static_cast<int>(ball::kDeathScreenFadeSeconds * 60.0f) + 2);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_FLOAT_EQ(ball->screens.gameOver->transform()->localScale().x, 1.0f);
  EXPECT_EQ(engine::Scene::Find("wEffS/BallShatter"), nullptr) << "the shards are gone";
}

TEST_F(MomentSounds, BestFollowsTheScoreOnceItIsPassed) {
  // Stored before Build, so the best score is already there when the scene starts.
  engine::PlayerPrefs::SetInt("bestScore", 2);
  Build({GapAll(), GapAll(), GapAll(), Solid()});
  Play();
  Frames(1);
  // The label comes from the localization, so the check holds in whatever language is active.
  const std::string label = ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString("BEST_SCORE");
  EXPECT_EQ(ballfx::GetText(ball->screens.bestText.get()), label + " 2");
  ASSERT_TRUE(RunUntil([&] { return BallController::roundState.score > 2; }, 600));
  // One more frame lets the text catch up with the score that has just changed.
  Frames(1);
  EXPECT_EQ(ballfx::GetText(ball->screens.bestText.get()),
            label + " " + std::to_string(BallController::roundState.score))
      << "passed: it counts along";
  // The label runs ahead of the store: during the round the saved value stays at 2.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("bestScore"), 2) << "stored only when the round ends";
}

}  // namespace
}  // namespace balltest
