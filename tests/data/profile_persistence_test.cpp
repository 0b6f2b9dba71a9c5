// The profile on a file store: what one run stores, the next run reads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "data/base_profile.h"
#include "engine/storage/player_prefs.h"
#include "profile_fixture.h"

namespace {

using engine::PlayerPrefs;

class ProfilePersistence : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-profile-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real directory name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Launch();
  }
  void TearDown() override {
    // The base closes the store first, so the file is no longer open when its directory is
    // removed.
    ProfileTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A process start: statics at their defaults, the store file opened, the
  // scene-start load.
  void Launch() {
    PlayerPrefs::Close();
    // Restoring the defaults drops the injected lookups, so they are saved and put back.
    auto spirit = BaseProfile::spiritMaxProvider;
    auto level = BaseProfile::levelTableInt;
    BaseProfile::RestoreDefaults();
    BaseProfile::spiritMaxProvider = spirit;
    BaseProfile::levelTableInt = level;
    ASSERT_TRUE(PlayerPrefs::Open(dir_ + "/prefs.db"));
    BaseProfile::ApplyResetOnce();
    BaseProfile::GetBaseData();
    BaseProfile::LoadSkinData();
  }
  std::string dir_;
};

// The fields are compared after a relaunch that resets the statics, so the values have to come
// from the file. Tickets start at the default 3, and spending 1 leaves 2.
TEST_F(ProfilePersistence, CollectedAndBoughtValuesSurviveARestart) {
  BaseProfile::setPrefs("diamond", BaseProfile::currentDiamond + 1);
  BaseProfile::setPrefs("diamond", BaseProfile::currentDiamond + 1);
  BaseProfile::setPrefs("inifiteRevive", 1);
  BaseProfile::SetSkinData(6, true);
  BaseProfile::UISetSkin(6);
  BaseProfile::setMaterialData(8, 2);
  BaseProfile::setHellData(1, 75);
  BaseProfile::Spend("currentTickets", 1);
  Launch();
  EXPECT_EQ(BaseProfile::currentDiamond, 2);
  EXPECT_TRUE(BaseProfile::isInifiteRevive);
  EXPECT_TRUE(BaseProfile::hasGotSkin(6));
  EXPECT_EQ(BaseProfile::currentSkin, 6);
  EXPECT_EQ(BaseProfile::skinMaterial[8], 2);
  EXPECT_EQ(BaseProfile::getHellData(1), 75);
  EXPECT_EQ(BaseProfile::currentTickets, 2);
}

// SetUp already made the first launch, at 10:20:30. An hour later is still day one, 86400 seconds
// more begin day two, a gap of five days adds only one, and a minute adds none.
TEST_F(ProfilePersistence, LoginDaysAcrossLaunches) {
  EXPECT_EQ(BaseProfile::loginDays, 1);
  const struct {
    double advance;
    int days;
  } launches[] = {{3600, 1}, {86400, 2}, {5 * 86400, 3}, {60, 3}, {86400, 4}};
  for (const auto& l : launches) {
    clock.Advance(l.advance);
    Launch();
    EXPECT_EQ(BaseProfile::loginDays, l.days);
  }
}

TEST_F(ProfilePersistence, ResetWipesTheFileStoreOnce) {
  BaseProfile::setPrefs("coin", 40);
  Launch();
  EXPECT_EQ(BaseProfile::currentCoin, 40);
  // The store is reopened by hand instead of through Launch, which would put this flag back to its
  // default before it could act.
  BaseProfile::reset = true;
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir_ + "/prefs.db"));
  BaseProfile::ApplyResetOnce();
  BaseProfile::GetBaseData();
  EXPECT_EQ(BaseProfile::currentCoin, 0);
  EXPECT_EQ(BaseProfile::currentTickets, 3);
}

}  // namespace
