// The profile load at scene start: defaults of a fresh store, stored values,
// damaged values, the login-day count and the level look.
#include <gtest/gtest.h>

#include "data/game_config.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "profile_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using profile_test::ProfileTest;

// The stored form of an empty count list: one number for each of the 20 slots, 0 to 19.
constexpr const char* kZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

using ProfileLoad = ProfileTest;

// Load fills in defaults for missing keys and writes several of them back, so both the fields and
// the store are checked.
TEST_F(ProfileLoad, FreshStore) {
  ringfall::profile::Current().Load();
  ringfall::profile::Current().LoadSkins();
  EXPECT_EQ(ringfall::profile::Current().hellTickets, 3);
  // The fallback of -1 tells a stored 1 from a key that was not written.
  EXPECT_EQ(PlayerPrefs::GetInt("vibrateOn", -1), 1);
  EXPECT_EQ(ringfall::profile::Current().vibrateOn, 1);
  EXPECT_EQ(ringfall::profile::Current().loginDays, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("loginDays"), 1);
  // The stamp is year#month#day#minute#second, without the hour and without leading zeros:
  // 10:20:30 on 14 March gives 2026#3#14#20#30.
  EXPECT_EQ(ringfall::profile::Current().firstLaunch, "2026#3#14#20#30");
  EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "2026#3#14#20#30");
  EXPECT_EQ(PlayerPrefs::GetString("lastTime"), "2026#3#14#20#30");
  EXPECT_EQ(PlayerPrefs::GetString("strShopData"), kZeros);
  EXPECT_EQ(PlayerPrefs::GetString("strHellData"), kZeros);
  // One character per skin slot; a new profile owns skin 0 alone.
  EXPECT_EQ(ringfall::profile::Current().ownedSkins, "10000000000000000000");
  EXPECT_FALSE(PlayerPrefs::HasKey("strSkin")) << "the default skin string is kept in memory only";
  EXPECT_EQ(ringfall::profile::Current().skinPiecesText, kZeros);
  for (int v :
       {ringfall::profile::Current().coins, ringfall::profile::Current().diamonds, ringfall::profile::Current().crowns,
        ringfall::profile::Current().stamina, ringfall::profile::Current().reviveMoney,
        ringfall::profile::Current().level, ringfall::profile::Current().depth, ringfall::profile::Current().skin}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_FALSE(ringfall::profile::Current().vip || ringfall::profile::Current().noAds ||
               ringfall::profile::Current().infiniteRevive || ringfall::profile::Current().infiniteStamina);
  // Load and LoadSkins together notify once, not once per value read.
  EXPECT_EQ(currencyRefreshes, 1);
  EXPECT_EQ(levelLooks, 1);
}

TEST_F(ProfileLoad, StoredValuesAreRead) {
  // Pairs each store key with the field it fills. The zeros for currentTickets and vibrateOn
  // differ from their defaults of 3 and 1, so they show that a stored zero is kept and not taken
  // for a missing key.
  const struct {
    const char* key;
    int value;
    int ringfall::profile::Profile::*field;
  } ints[] = {
      {"currentLevel", 41, &ringfall::profile::Profile::level},
      {"currentDepth", 7, &ringfall::profile::Profile::depth},
      {"currentCoin", 120, &ringfall::profile::Profile::coins},
      {"currentDiamond", 4, &ringfall::profile::Profile::diamonds},
      {"currentCrown", 2, &ringfall::profile::Profile::crowns},
      {"currentSpirit", 9, &ringfall::profile::Profile::stamina},
      {"revivemoney", 6, &ringfall::profile::Profile::reviveMoney},
      {"currentTickets", 0, &ringfall::profile::Profile::hellTickets},
      {"vibrateOn", 0, &ringfall::profile::Profile::vibrateOn},
      {"rewardsGot", 1, &ringfall::profile::Profile::rewardsGot},
      {"rewardsTimes", 5, &ringfall::profile::Profile::rewardDays},
      {"testedSkinStat", 2, &ringfall::profile::Profile::testedSkinState},
      {"testSkinLevel", 30, &ringfall::profile::Profile::testedSkinLevel},
  };
  for (const auto& c : ints) PlayerPrefs::SetInt(c.key, c.value);
  // Flags are stored as ints and any nonzero value reads as true, hence the 2 for vip.
  const struct {
    const char* key;
    int value;
    bool ringfall::profile::Profile::*field;
  } flags[] = {{"vip", 2, &ringfall::profile::Profile::vip},
               {"NoAds", 1, &ringfall::profile::Profile::noAds},
               {"inifiteRevive", 1, &ringfall::profile::Profile::infiniteRevive},
               {"inifiteSpirite", 0, &ringfall::profile::Profile::infiniteStamina}};
  for (const auto& c : flags) PlayerPrefs::SetInt(c.key, c.value);
  PlayerPrefs::SetString("lastrewards", "2026-03-13");
  PlayerPrefs::SetString("strShopData", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2");
  PlayerPrefs::SetString("strHellData", "0,100,40,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // Slots 0, 1, 3 and 19 are owned; the last character is slot 19, which is equipped below.
  PlayerPrefs::SetString("strSkin", "11010000000000000001");
  PlayerPrefs::SetInt("currentSkin", 19);
  PlayerPrefs::SetString("strMaterial", "0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8");

  // LoadSkins is a separate step: the skin string, the equipped skin and the pieces are read
  // there, the rest by Load.
  ringfall::profile::Current().Load();
  ringfall::profile::Current().LoadSkins();
  for (const auto& c : ints) EXPECT_EQ(ringfall::profile::Current().*c.field, c.value) << c.key;
  for (const auto& c : flags) EXPECT_EQ(ringfall::profile::Current().*c.field, c.value != 0) << c.key;
  EXPECT_EQ(ringfall::profile::Current().lastReward, "2026-03-13");
  EXPECT_EQ(ringfall::profile::Current().shopPurchases[19], 2);
  // Index 2 is the third number of strHellData, counting from 0.
  EXPECT_EQ(ringfall::profile::Current().HellRecord(2), 40);
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(19));
  EXPECT_EQ(ringfall::profile::Current().skin, 19);
  EXPECT_EQ(ringfall::profile::Current().skinPieces[2], 3);
  EXPECT_EQ(ringfall::profile::Current().skinPieces[19], 8);
}

// The count compares year, month and day of the last stamp with today. Equal dates leave it alone;
// a differing date adds exactly one, however far apart the dates are and in whichever direction.
TEST_F(ProfileLoad, LoginDaysCountCalendarDays) {
  struct Case {
    const char* lastTime;
    int64_t now;  // 1773483630 is 2026-03-14 10:20:30
    int expected;
  } cases[] = {
      {"2026#3#14#0#0", 1773483630, 4},            // same day, earlier
      {"2026#3#14#59#59", 1773483630, 4},          // same day: minutes and seconds do not count
      {"2026#3#13#20#30", 1773483630, 5},          // yesterday
      {"2026#3#2#20#30", 1773483630, 5},           // twelve days skipped: still one day
      {"2026#2#14#20#30", 1773483630, 5},          // same day of another month
      {"2025#3#14#20#30", 1773483630, 5},          // same date of another year
      {"2026#3#15#0#0", 1773483630, 5},            // a clock set back counts as another day
      {"2026#3#14#20#30", 1773483630 + 86400, 5},  // the next day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastTime);
    // Each case needs a clean store, because the Load before it rewrote lastTime and loginDays.
    PlayerPrefs::DeleteAll();
    clock.SetUnixSeconds(c.now);
    PlayerPrefs::SetString("firstTime", "2026#1#1#0#0");
    PlayerPrefs::SetString("lastTime", c.lastTime);
    // Starting from 4, an unchanged count stays distinct from one that started again at 1.
    PlayerPrefs::SetInt("loginDays", 4);
    ringfall::profile::Current().Load();
    EXPECT_EQ(ringfall::profile::Current().loginDays, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("loginDays"), c.expected);
    // A readable first stamp is kept, while the last stamp moves on to the current time.
    EXPECT_EQ(ringfall::profile::Current().firstLaunch, "2026#1#1#0#0");
    EXPECT_EQ(PlayerPrefs::GetString("lastTime"), ringfall::profile::Current().lastLaunch);
    EXPECT_NE(ringfall::profile::Current().lastLaunch, c.lastTime);
  }
}

// Both stamps must be present and readable, or the launch is treated as the first: the count
// becomes 1 and both stamps are set to now. A missing stamp is normal and passes silently; one
// that is present but unreadable also warns.
TEST_F(ProfileLoad, MissingOrUnreadableStampStartsTheCountAgain) {
  struct Case {
    const char* firstTime;
    const char* lastTime;
    bool warns;
  } cases[] = {
      {"", "", false},
      {"2026#1#1#0#0", "", false},
      {"", "2026#3#13#0#0", false},
      {"2026#1#1#0#0", "2026#3#13", true},      // four parts
      {"2026#1#1#0#0", "2026/3/13 0:0", true},  // another format
      {"2026#1#1#0#0", "2026#03#13#0#0", true},
      {"garbage", "2026#3#13#0#0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstTime) + " / " + c.lastTime);
    PlayerPrefs::DeleteAll();
    // An empty case text means that the key is left out of the store.
    if (*c.firstTime) PlayerPrefs::SetString("firstTime", c.firstTime);
    if (*c.lastTime) PlayerPrefs::SetString("lastTime", c.lastTime);
    // A count of 9 would show if the old number were kept or raised to 10.
    PlayerPrefs::SetInt("loginDays", 9);
    LogCapture log;
    ringfall::profile::Current().Load();
    EXPECT_EQ(ringfall::profile::Current().loginDays, 1);
    // Holds even where the old first stamp was readable, as with 2026#1#1#0#0: one bad stamp
    // replaces the pair.
    EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "2026#3#14#20#30");
    EXPECT_EQ(PlayerPrefs::GetString("lastTime"), "2026#3#14#20#30");
    // One warning per load, whichever of the two stamps is unreadable.
    EXPECT_EQ(log.Count(LogType::Warning, "launch time"), c.warns ? 1 : 0);
  }
}

// A list must have exactly one whole number per slot. A bad list is dropped as a whole, so its
// good cells are not kept: the leading 1 of these texts does not reach slot 0.
TEST_F(ProfileLoad, InvalidShopAndHellListsAreReplacedByTheStoredZeroList) {
  // In turn: too few numbers, a letter in the last cell, too many numbers, and an empty cell.
  const char* bad[] = {"1,2,3", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
                       "1,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Leftovers in memory, to prove that a failed parse overwrites the array with zeros instead of
    // leaving it as it was.
    ringfall::profile::Current().shopPurchases[0] = 9;
    ringfall::profile::Current().hellRecords[0] = 9;
    PlayerPrefs::SetString("strShopData", text);
    PlayerPrefs::SetString("strHellData", text);
    LogCapture log;
    ringfall::profile::Current().Load();
    // The two lists are parsed separately, so each gives its own warning.
    EXPECT_EQ(log.Count(LogType::Warning, "strShopData"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "strHellData"), 1);
    EXPECT_EQ(ringfall::profile::Current().shopPurchasesText, kZeros);
    EXPECT_EQ(ringfall::profile::Current().hellRecordsText, kZeros);
    EXPECT_EQ(ringfall::profile::Current().shopPurchases[0], 0);
    EXPECT_EQ(ringfall::profile::Current().hellRecords[0], 0);
    // The zero list is written back, so the next load finds a valid text.
    EXPECT_EQ(PlayerPrefs::GetString("strShopData"), kZeros);
    EXPECT_EQ(PlayerPrefs::GetString("strHellData"), kZeros);
  }
}

// The pieces list behaves differently from the shop and hell lists: on a bad text the array keeps
// its numbers, here 6 in slot 4, and the stored text stays as it is. Just the text in memory
// becomes the zero list.
TEST_F(ProfileLoad, InvalidMaterialListKeepsThePiecesInMemory) {
  ringfall::profile::Current().skinPieces[4] = 6;
  PlayerPrefs::SetString("strMaterial", "4,4");
  LogCapture log;
  ringfall::profile::Current().LoadSkins();
  EXPECT_EQ(log.Count(LogType::Warning, "strMaterial"), 1);
  EXPECT_EQ(ringfall::profile::Current().skinPiecesText, kZeros);
  EXPECT_EQ(ringfall::profile::Current().skinPieces[4], 6);
  EXPECT_EQ(PlayerPrefs::GetString("strMaterial"), "4,4") << "nothing stored until pieces change";
}

// Checks the skin string and the equipped index together. A string shorter than 20 characters
// gives the default string and skin 0; with a full string, an equipped index outside 0 to 19 falls
// back to 0 while the owned skins are kept.
TEST_F(ProfileLoad, ShortSkinStringFallsBackToTheDefaultInMemory) {
  const struct {
    const char* stored;
    int storedSkin;
    const char* skins;
    int skin;
  } cases[] = {
      {"1100000000000000000", 1, "10000000000000000000", 0},  // 19 characters
      {"", 3, "10000000000000000000", 0},
      {"11000000000000000000", 1, "11000000000000000000", 1},   // 20 characters: kept
      {"11000000000000000000", 25, "11000000000000000000", 0},  // no such skin
      {"11000000000000000000", -1, "11000000000000000000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString("strSkin", c.stored);
    PlayerPrefs::SetInt("currentSkin", c.storedSkin);
    ringfall::profile::Current().LoadSkins();
    EXPECT_EQ(ringfall::profile::Current().ownedSkins, c.skins);
    EXPECT_EQ(ringfall::profile::Current().skin, c.skin);
    // The fallback stays in memory: LoadSkins does not repair the stored string.
    EXPECT_EQ(PlayerPrefs::GetString("strSkin"), c.stored);
  }
}

// A negative count is replaced by that key's own default, not by a common 0: -1 tickets become 3,
// while -40 coins become 0.
TEST_F(ProfileLoad, NegativeStoredCountsReadAsTheirDefault) {
  PlayerPrefs::SetInt("currentCoin", -40);
  PlayerPrefs::SetInt("currentTickets", -1);
  PlayerPrefs::SetInt("currentLevel", -3);
  LogCapture log;
  ringfall::profile::Current().Load();
  // One warning for each of the three damaged keys.
  EXPECT_EQ(log.Count(LogType::Warning, "negative"), 3);
  EXPECT_EQ(ringfall::profile::Current().coins, 0);
  EXPECT_EQ(ringfall::profile::Current().hellTickets, 3);
  EXPECT_EQ(ringfall::profile::Current().level, 0);
  // The corrected value is stored as well; the fallback of -1 shows that the 0 was really written
  // and the key is not just absent.
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentTickets"), 3);
}

// Rows start at 1 and repeat after 300 levels, so the row is level % 300 + 1. Level 0 reads row 1,
// level 299 row 300, level 300 row 1 again, and level 599 row 300.
TEST_F(ProfileLoad, LevelLookReadsTheLevelRowCyclically) {
  levelCells[{1, "type"}] = 2;
  levelCells[{1, "color"}] = 4;
  levelCells[{300, "type"}] = 1;
  levelCells[{300, "color"}] = 7;
  // Row 42 has no color cell, so level 41 reads type 1 and color 0.
  levelCells[{42, "type"}] = 1;
  const struct { int level, type, color; } cases[] = {{0, 2, 4}, {299, 1, 7}, {300, 2, 4}, {41, 1, 0}, {599, 1, 7}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt("currentLevel", c.level);
    int typeAtLook = -1;
    // Set anew in each pass, because it captures that pass's typeAtLook by reference. Reading
    // levelType inside the hook proves the order within Load; a check after Load could not.
    ringfall::profile::Current().onLevelLook = [&] { typeAtLook = ringfall::profile::Current().levelType; };
    ringfall::profile::Current().Load();
    EXPECT_EQ(ringfall::profile::Current().levelType, c.type) << c.level;
    EXPECT_EQ(ringfall::profile::Current().levelColor, c.color) << c.level;
    EXPECT_EQ(typeAtLook, c.type) << "the look hook runs after the level type is known";
  }
}

TEST_F(ProfileLoad, ResetIsOffByDefaultAndRunsOncePerProcess) {
  PlayerPrefs::SetInt("currentCoin", 50);
  // With no reset requested this changes nothing, and it does not use up the one reset either: the
  // requested one below still works.
  ringfall::profile::Current().ApplyResetOnce();
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 50);

  ringfall::profile::Current().resetRequested = true;
  ringfall::profile::Current().ApplyResetOnce();
  EXPECT_FALSE(PlayerPrefs::HasKey("currentCoin"));
  // The request is cleared once it has been carried out.
  EXPECT_FALSE(ringfall::profile::Current().resetRequested);

  PlayerPrefs::SetInt("currentCoin", 60);
  // The second request in the same process is ignored, so coins earned since the first reset
  // survive a later scene start.
  ringfall::profile::Current().resetRequested = true;
  ringfall::profile::Current().ApplyResetOnce();
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 60) << "a second scene start keeps the new profile";
}

}  // namespace

namespace {

// Without injected lookups the profile reads GameConfig's packaged tables.
TEST_F(ProfileLoad, PackagedTablesByDefault) {
  engine::Resources::Override("variable", std::string("name,value\nSpiritMax,6\nRespiritTime,300\n"));
  engine::Resources::Override("GradeSet", std::string("id,type,color\n1,0,0\n2,1,3\n3,2,5\n"));
  // Must follow the overrides, so that the tables are read from them and not kept from an earlier
  // read.
  GameConfig::ResetForTests();
  // With both lookups null the profile falls back to GameConfig, which is the path under test.
  ringfall::profile::Current().staminaMaxProvider = nullptr;
  ringfall::profile::Current().levelTableInt = nullptr;

  PlayerPrefs::SetInt("currentLevel", 2);
  ringfall::profile::Current().Load();
  // Level 2 reads the row with id 3, that is type 2 and color 5.
  EXPECT_EQ(ringfall::profile::Current().levelType, 2);
  EXPECT_EQ(ringfall::profile::Current().levelColor, 5);
  ringfall::profile::Current().AddStamina(50, true);
  // A capped grant of 50 stops at the SpiritMax of 6 from the table above.
  EXPECT_EQ(ringfall::profile::Current().stamina, 6);

  // Same order as above: drop the overrides first, then the tables read from them, so later tests
  // do not see these values.
  engine::Resources::ClearOverrides();
  GameConfig::ResetForTests();
}

}  // namespace
