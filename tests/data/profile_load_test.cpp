// The profile load at scene start: defaults of a fresh store, stored values,
// damaged values, the login-day count and the level look.
#include <gtest/gtest.h>

#include "data/base_profile.h"
#include "data/game_config.h"
#include "engine/core/resources.h"
#include "engine/core/log_capture.h"
#include "engine/storage/player_prefs.h"
#include "profile_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using profile_test::ProfileTest;

constexpr const char* kZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

using ProfileLoad = ProfileTest;

// With no keys stored, the load has to supply the defaults and write some of them back. The -1
// fallback on vibrateOn tells a written key from a missing one.
TEST_F(ProfileLoad, FreshStore) {
  BaseProfile::GetBaseData();
  BaseProfile::LoadSkinData();
  EXPECT_EQ(BaseProfile::currentTickets, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("vibrateOn", -1), 1);
  EXPECT_EQ(BaseProfile::vibrateOn, 1);
  EXPECT_EQ(BaseProfile::loginDays, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("loginDays"), 1);
  // The stamp holds year, month, day, minute and second without the hour, so 10:20:30 on 14 March
  // 2026 ends in 20#30. Month and day carry no leading zero.
  EXPECT_EQ(BaseProfile::firstTime, "2026#3#14#20#30");
  EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "2026#3#14#20#30");
  EXPECT_EQ(PlayerPrefs::GetString("lastTime"), "2026#3#14#20#30");
  EXPECT_EQ(PlayerPrefs::GetString("strShopData"), kZeros);
  EXPECT_EQ(PlayerPrefs::GetString("strHellData"), kZeros);
  EXPECT_EQ(BaseProfile::strSkin, "10000000000000000000");
  EXPECT_FALSE(PlayerPrefs::HasKey("strSkin")) << "the default skin string is kept in memory only";
  EXPECT_EQ(BaseProfile::strMaterial, kZeros);
  for (int v : {BaseProfile::currentCoin, BaseProfile::currentDiamond, BaseProfile::currentCrown,
                BaseProfile::currentSpirit, BaseProfile::currentReverseMoney, BaseProfile::currentLevel,
                BaseProfile::currentDepth, BaseProfile::currentSkin}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_FALSE(BaseProfile::isVIP || BaseProfile::isNoAds || BaseProfile::isInifiteRevive ||
               BaseProfile::isInifiteSpirite);
  EXPECT_EQ(currencyRefreshes, 1);
  EXPECT_EQ(levelLooks, 1);
}

// Tickets and vibrateOn are stored as 0, which has to win over their defaults of 3 and 1, so the
// load must tell a stored zero from a missing key.
TEST_F(ProfileLoad, StoredValuesAreRead) {
  const struct {
    const char* key;
    int value;
    const int* field;
  } ints[] = {
      {"currentLevel", 41, &BaseProfile::currentLevel},      {"currentDepth", 7, &BaseProfile::currentDepth},
      {"currentCoin", 120, &BaseProfile::currentCoin},       {"currentDiamond", 4, &BaseProfile::currentDiamond},
      {"currentCrown", 2, &BaseProfile::currentCrown},       {"currentSpirit", 9, &BaseProfile::currentSpirit},
      {"revivemoney", 6, &BaseProfile::currentReverseMoney}, {"currentTickets", 0, &BaseProfile::currentTickets},
      {"vibrateOn", 0, &BaseProfile::vibrateOn},             {"rewardsGot", 1, &BaseProfile::rewardsGot},
      {"rewardsTimes", 5, &BaseProfile::rewardsTimes},       {"testedSkinStat", 2, &BaseProfile::testedSkinStat},
      {"testSkinLevel", 30, &BaseProfile::testSkinLevel},
  };
  for (const auto& c : ints) PlayerPrefs::SetInt(c.key, c.value);
  const struct {
    const char* key;
    int value;
    const bool* field;
  } flags[] = {{"vip", 2, &BaseProfile::isVIP},
               {"NoAds", 1, &BaseProfile::isNoAds},
               {"inifiteRevive", 1, &BaseProfile::isInifiteRevive},
               {"inifiteSpirite", 0, &BaseProfile::isInifiteSpirite}};
  for (const auto& c : flags) PlayerPrefs::SetInt(c.key, c.value);
  PlayerPrefs::SetString("lastrewards", "2026-03-13");
  PlayerPrefs::SetString("strShopData", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2");
  PlayerPrefs::SetString("strHellData", "0,100,40,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  PlayerPrefs::SetString("strSkin", "11010000000000000001");
  PlayerPrefs::SetInt("currentSkin", 19);
  PlayerPrefs::SetString("strMaterial", "0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8");

  BaseProfile::GetBaseData();
  BaseProfile::LoadSkinData();
  for (const auto& c : ints) EXPECT_EQ(*c.field, c.value) << c.key;
  for (const auto& c : flags) EXPECT_EQ(*c.field, c.value != 0) << c.key;
  EXPECT_EQ(BaseProfile::lastrewards, "2026-03-13");
  EXPECT_EQ(BaseProfile::shopDatas[19], 2);
  EXPECT_EQ(BaseProfile::getHellData(2), 40);
  EXPECT_TRUE(BaseProfile::hasGotSkin(19));
  EXPECT_EQ(BaseProfile::currentSkin, 19);
  EXPECT_EQ(BaseProfile::skinMaterial[2], 3);
  EXPECT_EQ(BaseProfile::skinMaterial[19], 8);
}

// The count goes up by one when the stored year, month or day differs from today's, whatever the
// size or direction of the gap. Starting from 4, a lastTime of 2026#3#2 gives 5, not 16, while
// 2026#3#14#59#59 stays at 4.
TEST_F(ProfileLoad, LoginDaysCountCalendarDays) {
  struct Case {
    const char* lastTime;
    int64_t now;  // 1773483630 is 2026-03-14 10:20:30
    int expected;
  } cases[] = {
      {"2026#3#14#0#0", 1773483630, 4},           // same day, earlier
      {"2026#3#14#59#59", 1773483630, 4},         // same day: minutes and seconds do not count
      {"2026#3#13#20#30", 1773483630, 5},         // yesterday
      {"2026#3#2#20#30", 1773483630, 5},          // twelve days skipped: still one day
      {"2026#2#14#20#30", 1773483630, 5},         // same day of another month
      {"2025#3#14#20#30", 1773483630, 5},         // same date of another year
      {"2026#3#15#0#0", 1773483630, 5},           // a clock set back counts as another day
      {"2026#3#14#20#30", 1773483630 + 86400, 5}, // the next day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastTime);
    PlayerPrefs::DeleteAll();
    clock.SetUnixSeconds(c.now);
    PlayerPrefs::SetString("firstTime", "2026#1#1#0#0");
    PlayerPrefs::SetString("lastTime", c.lastTime);
    PlayerPrefs::SetInt("loginDays", 4);
    BaseProfile::GetBaseData();
    EXPECT_EQ(BaseProfile::loginDays, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("loginDays"), c.expected);
    EXPECT_EQ(BaseProfile::firstTime, "2026#1#1#0#0");
    EXPECT_EQ(PlayerPrefs::GetString("lastTime"), BaseProfile::lastTime);
    EXPECT_NE(BaseProfile::lastTime, c.lastTime);
  }
}

// Both stamps have to be readable for the old count to stand. If either is missing or malformed,
// the days go from 9 to 1 and both stamps are written anew, so even a good firstTime is given up.
TEST_F(ProfileLoad, MissingOrUnreadableStampStartsTheCountAgain) {
  struct Case {
    const char* firstTime;
    const char* lastTime;
    bool warns;
  } cases[] = {
      {"", "", false},
      {"2026#1#1#0#0", "", false},
      {"", "2026#3#13#0#0", false},
      {"2026#1#1#0#0", "2026#3#13", true},     // four parts
      {"2026#1#1#0#0", "2026/3/13 0:0", true},  // another format
      {"2026#1#1#0#0", "2026#03#13#0#0", true},
      {"garbage", "2026#3#13#0#0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstTime) + " / " + c.lastTime);
    // The load of the previous case wrote fresh stamps, so the store is emptied to make an absent
    // key really absent.
    PlayerPrefs::DeleteAll();
    // An empty table entry stands for a key that is not set. A missing stamp is a normal new start
    // and brings no warning; text that cannot be parsed brings one.
    if (*c.firstTime) PlayerPrefs::SetString("firstTime", c.firstTime);
    if (*c.lastTime) PlayerPrefs::SetString("lastTime", c.lastTime);
    PlayerPrefs::SetInt("loginDays", 9);
    LogCapture log;
    BaseProfile::GetBaseData();
    EXPECT_EQ(BaseProfile::loginDays, 1);
    EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "2026#3#14#20#30");
    EXPECT_EQ(PlayerPrefs::GetString("lastTime"), "2026#3#14#20#30");
    EXPECT_EQ(log.Count(LogType::Warning, "launch time"), c.warns ? 1 : 0);
  }
}

// The texts have a wrong number of cells, a letter or an empty cell. The whole list is rejected
// rather than its good cells kept, so the leading 1 must not reach slot 0.
TEST_F(ProfileLoad, InvalidShopAndHellListsAreReplacedByTheStoredZeroList) {
  const char* bad[] = {"1,2,3", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x",
                       "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "1,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Slot 0 starts at 9 so that a load which left the old array in place, instead of zeroing it,
    // would fail below.
    BaseProfile::shopDatas[0] = 9;
    BaseProfile::hellDatas[0] = 9;
    PlayerPrefs::SetString("strShopData", text);
    PlayerPrefs::SetString("strHellData", text);
    LogCapture log;
    BaseProfile::GetBaseData();
    EXPECT_EQ(log.Count(LogType::Warning, "strShopData"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "strHellData"), 1);
    EXPECT_EQ(BaseProfile::strShopData, kZeros);
    EXPECT_EQ(BaseProfile::strHellData, kZeros);
    EXPECT_EQ(BaseProfile::shopDatas[0], 0);
    EXPECT_EQ(BaseProfile::hellDatas[0], 0);
    EXPECT_EQ(PlayerPrefs::GetString("strShopData"), kZeros);
    EXPECT_EQ(PlayerPrefs::GetString("strHellData"), kZeros);
  }
}

// Unlike the shop and hell lists, a bad material list leaves the array and the store as they were;
// only the text field goes back to zeros. Text and array therefore disagree afterwards, with slot
// 4 still at 6.
TEST_F(ProfileLoad, InvalidMaterialListKeepsThePiecesInMemory) {
  BaseProfile::skinMaterial[4] = 6;
  PlayerPrefs::SetString("strMaterial", "4,4");
  LogCapture log;
  BaseProfile::LoadSkinData();
  EXPECT_EQ(log.Count(LogType::Warning, "strMaterial"), 1);
  EXPECT_EQ(BaseProfile::strMaterial, kZeros);
  EXPECT_EQ(BaseProfile::skinMaterial[4], 6);
  EXPECT_EQ(PlayerPrefs::GetString("strMaterial"), "4,4") << "nothing stored until pieces change";
}

// A string of 19 characters or none is replaced as a whole, and the equipped skin drops to 0 with
// it, even though 1 and 3 are valid slot numbers. With a full string, only an equipped skin
// outside 0-19 goes back to 0.
TEST_F(ProfileLoad, ShortSkinStringFallsBackToTheDefaultInMemory) {
  const struct {
    const char* stored;
    int storedSkin;
    const char* skins;
    int skin;
  } cases[] = {
      {"1100000000000000000", 1, "10000000000000000000", 0},   // 19 characters
      {"", 3, "10000000000000000000", 0},
      {"11000000000000000000", 1, "11000000000000000000", 1},  // 20 characters: kept
      {"11000000000000000000", 25, "11000000000000000000", 0}, // no such skin
      {"11000000000000000000", -1, "11000000000000000000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString("strSkin", c.stored);
    PlayerPrefs::SetInt("currentSkin", c.storedSkin);
    BaseProfile::LoadSkinData();
    EXPECT_EQ(BaseProfile::strSkin, c.skins);
    EXPECT_EQ(BaseProfile::currentSkin, c.skin);
    EXPECT_EQ(PlayerPrefs::GetString("strSkin"), c.stored);
  }
}

// A negative count is replaced by that field's own default, so tickets come back as 3 and not 0.
// The correction is also written to the store, so the next load finds a valid value.
TEST_F(ProfileLoad, NegativeStoredCountsReadAsTheirDefault) {
  PlayerPrefs::SetInt("currentCoin", -40);
  PlayerPrefs::SetInt("currentTickets", -1);
  PlayerPrefs::SetInt("currentLevel", -3);
  LogCapture log;
  BaseProfile::GetBaseData();
  EXPECT_EQ(log.Count(LogType::Warning, "negative"), 3);
  EXPECT_EQ(BaseProfile::currentCoin, 0);
  EXPECT_EQ(BaseProfile::currentTickets, 3);
  EXPECT_EQ(BaseProfile::currentLevel, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentTickets"), 3);
}

// A level maps to row level % 300 + 1: 0 and 300 give row 1, 299 and 599 give row 300, and 41
// gives row 42. Row 42 has no color cell here, so its color reads as 0.
TEST_F(ProfileLoad, LevelLookReadsTheLevelRowCyclically) {
  levelCells[{1, "type"}] = 2;
  levelCells[{1, "color"}] = 4;
  levelCells[{300, "type"}] = 1;
  levelCells[{300, "color"}] = 7;
  levelCells[{42, "type"}] = 1;
  const struct {
    int level, type, color;
  } cases[] = {{0, 2, 4}, {299, 1, 7}, {300, 2, 4}, {41, 1, 0}, {599, 1, 7}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt("currentLevel", c.level);
    int typeAtLook = -1;
    // Set anew on each pass because it writes to that pass's local. The start value -1 matches no
    // expected type, so a hook that does not run fails the check too.
    BaseProfile::onLevelLook = [&] { typeAtLook = BaseProfile::gametype; };
    BaseProfile::GetBaseData();
    EXPECT_EQ(BaseProfile::gametype, c.type) << c.level;
    EXPECT_EQ(BaseProfile::currentColor, c.color) << c.level;
    EXPECT_EQ(typeAtLook, c.type) << "the look hook runs after the level type is known";
  }
}

// The reset clears the flag itself, and the fact that it has run is remembered apart from the
// flag. That is why turning the flag on again after storing 60 coins wipes nothing.
TEST_F(ProfileLoad, ResetIsOffByDefaultAndRunsOncePerProcess) {
  PlayerPrefs::SetInt("currentCoin", 50);
  BaseProfile::ApplyResetOnce();
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 50);

  BaseProfile::reset = true;
  BaseProfile::ApplyResetOnce();
  EXPECT_FALSE(PlayerPrefs::HasKey("currentCoin"));
  EXPECT_FALSE(BaseProfile::reset);

  PlayerPrefs::SetInt("currentCoin", 60);
  BaseProfile::reset = true;
  BaseProfile::ApplyResetOnce();
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 60) << "a second scene start keeps the new profile";
}

}  // namespace

namespace {

// Without injected lookups the profile reads GameConfig's packaged tables.
TEST_F(ProfileLoad, PackagedTablesByDefault) {
  // Each table has a header line before its rows. SpiritMax is 6 here and 5 in the fixture, so the
  // result shows which source was asked.
  engine::Resources::Override("variable", std::string("name,value\nSpiritMax,6\nRespiritTime,300\n"));
  engine::Resources::Override("GradeSet", std::string("id,type,color\n1,0,0\n2,1,3\n3,2,5\n"));
  GameConfig::ResetForTests();
  BaseProfile::spiritMaxProvider = nullptr;
  BaseProfile::levelTableInt = nullptr;

  // Level 2 is zero-based and selects the third data row, 3,2,5, hence type 2 and color 5.
  PlayerPrefs::SetInt("currentLevel", 2);
  BaseProfile::GetBaseData();
  EXPECT_EQ(BaseProfile::gametype, 2);
  EXPECT_EQ(BaseProfile::currentColor, 5);
  BaseProfile::AddUserSprite(50, true);
  EXPECT_EQ(BaseProfile::currentSpirit, 6);

  // The fixture's TearDown does not touch resources or GameConfig, so the overrides are undone
  // here, or later tests would read them.
  engine::Resources::ClearOverrides();
  GameConfig::ResetForTests();
}

}  // namespace
