// The bot's skill: at 1 it plays as before (no random draws of its own);
// lower skill plays like a person, reacting late and missing its spot, and
// so dies more on the same towers.
#include <gtest/gtest.h>

#include "app/autoplay_bot.h"
#include "autoplay_fixture.h"

namespace autoplay_test {
namespace {

TEST(BotSkillLevels, SharpPlayHasNoDelayNoErrorAndTheFullFinger) {
  const ringfall::app::BotSkill sharp{1.0f, 1};
  EXPECT_EQ(sharp.ReactionSeconds(), 0.0f);
  EXPECT_EQ(sharp.AimErrorDegrees(), 0.0f);
  EXPECT_EQ(sharp.FingerPixels(79.0f), 79.0f);
  // Lower skill: every handicap grows; out-of-range levels are clamped.
  const ringfall::app::BotSkill human{ringfall::app::kHumanBotSkill, 1}, beginner{0.0f, 1}, below{-3.0f, 1};
  EXPECT_GT(human.ReactionSeconds(), 0.1f);  // a person's quarter second or so
  EXPECT_LT(human.ReactionSeconds(), 0.4f);
  EXPECT_GT(beginner.ReactionSeconds(), human.ReactionSeconds());
  EXPECT_GT(beginner.AimErrorDegrees(), human.AimErrorDegrees());
  EXPECT_LT(beginner.FingerPixels(79.0f), human.FingerPixels(79.0f));
  EXPECT_EQ(below.ReactionSeconds(), beginner.ReactionSeconds());
}

TEST_F(AutoplayRun, ABeginnerDiesMoreThanTheSharpBotOnTheSameTowers) {
  ringfall::app::CliOptions sharp = Options(3, 1, 20);
  const ringfall::app::AutoplayResult a = Play(sharp);
  ringfall::app::CliOptions beginner = Options(3, 1, 20);
  beginner.botSkill = 0.0f;
  const ringfall::app::AutoplayResult b = Play(beginner);
  ASSERT_FALSE(a.internalError);
  ASSERT_FALSE(b.internalError);
  EXPECT_GT(b.deaths, a.deaths) << a.summary << " / " << b.summary;
  EXPECT_LE(b.won, a.won);
}

}  // namespace
}  // namespace autoplay_test
