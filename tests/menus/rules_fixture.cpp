/*
 * Gives each rules test an empty store, a fixed clock and seed and a default profile, and undoes
 * the shared settings afterwards.
 */
#include "rules_fixture.h"

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"

namespace menus_test {

void RulesTest::SetUp() {
  ASSERT_TRUE(engine::PlayerPrefs::Open(""));
  engine::PlayerPrefs::DeleteAll();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(7);
  engine::Log::SetEchoEnabled(false);
  ringfall::profile::Current().RestoreDefaults();
}

void RulesTest::TearDown() {
  ringfall::profile::Current().RestoreDefaults();
  engine::PlayerPrefs::Close();
  // The clock is a member of the fixture, so the global must let go of it.
  engine::Time::SetClock(nullptr);
  engine::Log::SetEchoEnabled(true);
}

}  // namespace menus_test
