// The profile on a file store: what one run stores, the next run reads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "profile_fixture.h"

namespace {

using engine::PlayerPrefs;

// Moves the profile tests to a real file in a temporary folder. Launch can be called repeatedly,
// and what carries over from one call to the next has to come from the file.
class ProfilePersistence : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-profile-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the folder
    // name is known only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Launch();
  }
  void TearDown() override {
    // The base teardown closes the store, which has to happen before its file is deleted.
    ProfileTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A process start: statics at their defaults, the store file opened, the
  // scene-start load.
  void Launch() {
    // Closes the store left open by the base SetUp or by the previous launch.
    PlayerPrefs::Close();
    // The test's table lookups are carried across RestoreDefaults; without them the profile would
    // read the packaged tables.
    auto spirit = ringfall::profile::Current().staminaMaxProvider;
    auto level = ringfall::profile::Current().levelTableInt;
    ringfall::profile::Current().RestoreDefaults();
    ringfall::profile::Current().staminaMaxProvider = spirit;
    ringfall::profile::Current().levelTableInt = level;
    ASSERT_TRUE(PlayerPrefs::Open(dir_ + "/prefs.db"));
    // The reset must come before the loads, or they would read the values it is about to wipe.
    ringfall::profile::Current().ApplyResetOnce();
    ringfall::profile::Current().Load();
    ringfall::profile::Current().LoadSkins();
  }
  std::string dir_;
};

TEST_F(ProfilePersistence, CollectedAndBoughtValuesSurviveARestart) {
  ringfall::profile::Current().Set("diamond", ringfall::profile::Current().diamonds + 1);
  ringfall::profile::Current().Set("diamond", ringfall::profile::Current().diamonds + 1);
  ringfall::profile::Current().Set("inifiteRevive", 1);
  ringfall::profile::Current().SetSkinOwned(6, true);
  ringfall::profile::Current().EquipSkin(6);
  ringfall::profile::Current().AddSkinPieces(8, 2);
  ringfall::profile::Current().SetHellRecord(1, 75);
  // A new profile has 3 tickets, so 2 must come back after the restart.
  ringfall::profile::Current().Spend("currentTickets", 1);
  Launch();
  EXPECT_EQ(ringfall::profile::Current().diamonds, 2);
  EXPECT_TRUE(ringfall::profile::Current().infiniteRevive);
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(6));
  EXPECT_EQ(ringfall::profile::Current().skin, 6);
  EXPECT_EQ(ringfall::profile::Current().skinPieces[8], 2);
  EXPECT_EQ(ringfall::profile::Current().HellRecord(1), 75);
  EXPECT_EQ(ringfall::profile::Current().hellTickets, 2);
}

TEST_F(ProfilePersistence, LoginDaysAcrossLaunches) {
  EXPECT_EQ(ringfall::profile::Current().loginDays, 1);
  // Seconds to advance before each launch. From 10:20:30 an hour stays on the same day; one day
  // makes 2, a gap of five days adds just one more, a minute adds none, and the last day makes 4.
  const struct {
    double advance;
    int days;
  } launches[] = {{3600, 1}, {86400, 2}, {5 * 86400, 3}, {60, 3}, {86400, 4}};
  for (const auto& l : launches) {
    clock.Advance(l.advance);
    Launch();
    EXPECT_EQ(ringfall::profile::Current().loginDays, l.days);
  }
}

TEST_F(ProfilePersistence, ResetWipesTheFileStoreOnce) {
  // The restart below shows that the coins reached the file, so the later 0 comes from the reset
  // and not from a lost write.
  ringfall::profile::Current().Set("coin", 40);
  Launch();
  EXPECT_EQ(ringfall::profile::Current().coins, 40);
  ringfall::profile::Current().resetRequested = true;
  // Reopens the store by hand instead of calling Launch, whose RestoreDefaults would come between
  // the request and ApplyResetOnce.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir_ + "/prefs.db"));
  ringfall::profile::Current().ApplyResetOnce();
  ringfall::profile::Current().Load();
  EXPECT_EQ(ringfall::profile::Current().coins, 0);
  // The wiped store loads like a fresh one, with 3 tickets again.
  EXPECT_EQ(ringfall::profile::Current().hellTickets, 3);
}

}  // namespace
