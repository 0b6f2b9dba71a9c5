/*
 * Prepares and clears the global state shared by the profile tests: the store, the clock, the
 * random seed and the profile with its hooks. The hooks feed the fixture's table values in and
 * count the notifications coming out.
 */
#include "profile_fixture.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"

namespace profile_test {

void ProfileTest::SetUp() {
  ASSERT_TRUE(engine::PlayerPrefs::Open(""));
  engine::Time::SetClock(&clock);
  engine::Random::Seed(7);
  ringfall::profile::Current().RestoreDefaults();
  // These lambdas capture the fixture, and RestoreDefaults in TearDown resets the profile before
  // the fixture goes.
  ringfall::profile::Current().staminaMaxProvider = [this] { return spiritMax; };
  ringfall::profile::Current().levelTableInt = [this](int row, const std::string& column) {
    auto it = levelCells.find({row, column});
    return it == levelCells.end() ? 0 : it->second;
  };
  ringfall::profile::Current().onCurrencyChanged = [this] { ++currencyRefreshes; };
  ringfall::profile::Current().onLevelLook = [this] { ++levelLooks; };
  ringfall::profile::Current().onSkinDataChanged = [this] { ++skinListRebuilds; };
}

void ProfileTest::TearDown() {
  ringfall::profile::Current().RestoreDefaults();
  engine::PlayerPrefs::Close();
  // The clock is a member of the fixture, so it must be detached before the fixture is destroyed.
  engine::Time::SetClock(nullptr);
}

}  // namespace profile_test
