/*
 * Puts the profile statics, the preferences store, the clock and the random seed into a known
 * state around each test, with hooks that count their calls in fixture members.
 */
#include "profile_fixture.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"

namespace profile_test {

void ProfileTest::SetUp() {
  ASSERT_TRUE(engine::PlayerPrefs::Open(""));
  engine::Time::SetClock(&clock);
  engine::Random::Seed(7);
  // Comes before the assignments below, since a restore also resets the injected lookups.
  BaseProfile::RestoreDefaults();
  BaseProfile::spiritMaxProvider = [this] { return spiritMax; };
  BaseProfile::levelTableInt = [this](int row, const std::string& column) {
    auto it = levelCells.find({row, column});
    return it == levelCells.end() ? 0 : it->second;
  };
  BaseProfile::onCurrencyChanged = [this] { ++currencyRefreshes; };
  BaseProfile::onLevelLook = [this] { ++levelLooks; };
  BaseProfile::onSkinDataChanged = [this] { ++skinListRebuilds; };
}

void ProfileTest::TearDown() {
  BaseProfile::RestoreDefaults();
  engine::PlayerPrefs::Close();
  engine::Time::SetClock(nullptr);
}

}  // namespace profile_test
