// The profile setters: every change lands in memory and in the store
// together, or not at all.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log_capture.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "profile_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using profile_test::ProfileTest;

using ProfileSetters = ProfileTest;

// The name passed to Set is not always the store key: "coin" is stored as currentCoin, while "vip"
// is both name and key.
TEST_F(ProfileSetters, SetPrefsStoresEachNameUnderItsKey) {
  // Each case sets exactly one of the two field pointers, depending on whether the profile keeps
  // the value as a number or as a flag.
  const struct {
    const char* name;
    const char* key;
    int ringfall::profile::Profile::*intField;
    bool ringfall::profile::Profile::*boolField;
  } cases[] = {
      {"coin", "currentCoin", &ringfall::profile::Profile::coins, nullptr},
      {"diamond", "currentDiamond", &ringfall::profile::Profile::diamonds, nullptr},
      {"crown", "currentCrown", &ringfall::profile::Profile::crowns, nullptr},
      {"spirit", "currentSpirit", &ringfall::profile::Profile::stamina, nullptr},
      {"revivemoney", "revivemoney", &ringfall::profile::Profile::reviveMoney, nullptr},
      {"currentTickets", "currentTickets", &ringfall::profile::Profile::hellTickets, nullptr},
      {"vip", "vip", nullptr, &ringfall::profile::Profile::vip},
      {"NoAds", "NoAds", nullptr, &ringfall::profile::Profile::noAds},
      {"inifiteRevive", "inifiteRevive", nullptr, &ringfall::profile::Profile::infiniteRevive},
      {"inifiteSpirite", "inifiteSpirite", nullptr, &ringfall::profile::Profile::infiniteStamina},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Zero checks that a value can be cleared again, and 2 and 17 check that a flag accepts more
    // than 1.
    for (int value : {2, 0, 17}) {
      const int refreshes = currencyRefreshes;
      EXPECT_TRUE(ringfall::profile::Current().Set(c.name, value));
      // The store keeps the plain number even for flags: 17 under vip is stored as 17 and reads as
      // true in memory.
      EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), value);
      if (c.intField) {
        EXPECT_EQ(ringfall::profile::Current().*c.intField, value);
      } else {
        EXPECT_EQ(ringfall::profile::Current().*c.boolField, value != 0);
      }
      EXPECT_EQ(currencyRefreshes, refreshes + 1);
    }
  }
}

// Refused before anything happens: no change in memory or store, and no currency refresh.
TEST_F(ProfileSetters, NegativeValueIsRefusedQuietly) {
  ringfall::profile::Current().Set("coin", 10);
  const int refreshes = currencyRefreshes;
  EXPECT_FALSE(ringfall::profile::Current().Set("coin", -5));
  EXPECT_EQ(ringfall::profile::Current().coins, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 10);
  EXPECT_EQ(currencyRefreshes, refreshes);
}

// Unlike a negative value, an unknown name still triggers one refresh, and it logs a warning. It
// creates no key.
TEST_F(ProfileSetters, UnknownNameChangesNothingButRefreshes) {
  LogCapture log;
  EXPECT_FALSE(ringfall::profile::Current().Set("unknown", 5));
  EXPECT_FALSE(PlayerPrefs::HasKey("unknown"));
  EXPECT_EQ(currencyRefreshes, 1);
  EXPECT_EQ(log.Count(LogType::Warning, "unknown"), 1);
}

TEST_F(ProfileSetters, HellTicketLabelFollowsTheCount) {
  int shown = -1;
  ringfall::profile::Current().onHellTicketsChanged = [&](int n) { shown = n; };
  ringfall::profile::Current().Set("currentTickets", 3);
  EXPECT_TRUE(ringfall::profile::Current().AddHellTickets(1));
  // The hook receives the new total, 3 + 1 = 4, not the amount added.
  EXPECT_EQ(shown, 4);
  ringfall::profile::Current().Set("coin", 9);
  // Setting another currency does not reach the ticket hook, or this would read 9.
  EXPECT_EQ(shown, 4);
}

// A payment goes through when 0 <= amount <= balance. Spending 5 of 5 leaves 0, spending 6 of 5 is
// refused and leaves 5, and an amount of 0 succeeds. A negative amount is refused, since it would
// raise the balance.
TEST_F(ProfileSetters, SpendTakesOnlyWhatTheBalanceCovers) {
  const struct {
    const char* name;
    int balance;
    int amount;
    bool spent;
    int after;
  } cases[] = {
      {"coin", 5, 3, true, 2},     {"coin", 5, 5, true, 0},           {"coin", 5, 6, false, 5},
      {"diamond", 0, 1, false, 0}, {"spirit", 4, 4, true, 0},         {"revivemoney", 2, 3, false, 2},
      {"crown", 7, 0, true, 7},    {"currentTickets", 1, 1, true, 0}, {"coin", 5, -2, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.amount));
    ringfall::profile::Current().Set(c.name, c.balance);
    EXPECT_EQ(ringfall::profile::Current().Spend(c.name, c.amount), c.spent);
    // Load overwrites the fields from the store, so the comparison below covers the stored balance
    // and not just the one in memory.
    ringfall::profile::Current().Load();  // what the store holds
    const int stored = std::string(c.name) == "coin"          ? ringfall::profile::Current().coins
                       : std::string(c.name) == "diamond"     ? ringfall::profile::Current().diamonds
                       : std::string(c.name) == "spirit"      ? ringfall::profile::Current().stamina
                       : std::string(c.name) == "revivemoney" ? ringfall::profile::Current().reviveMoney
                       : std::string(c.name) == "crown"       ? ringfall::profile::Current().crowns
                                                              : ringfall::profile::Current().hellTickets;
    EXPECT_EQ(stored, c.after);
  }
  // Flags are not balances: even an amount of 0, which succeeds for crowns, is refused here.
  EXPECT_FALSE(ringfall::profile::Current().Spend("vip", 0));
  EXPECT_FALSE(ringfall::profile::Current().Spend("nothing", 1));
}

// A negative amount is a payment. Taking 5 from 3 is refused as a whole, not cut to 0; taking
// exactly 3 is allowed.
TEST_F(ProfileSetters, RevivePaymentBeyondTheBalanceChangesNothing) {
  ringfall::profile::Current().Set("revivemoney", 3);
  EXPECT_FALSE(ringfall::profile::Current().AddReviveMoney(-5));
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("revivemoney"), 3);
  EXPECT_TRUE(ringfall::profile::Current().AddReviveMoney(-3));
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("revivemoney", -1), 0);
}

// With the limit on, a grant stops at the cap but does not cut stamina already above it: 3 + 5
// gives 5, while 7 + 5 stays 7. Without the limit 3 + 5 gives 8. A negative count pays: 7 - 2
// gives 5, but 1 - 2 is refused with either setting. The last field is the return value, which is
// true even when an accepted grant changes nothing.
TEST_F(ProfileSetters, StaminaGrant) {
  const struct {
    int cap, stamina, count;
    bool limit;
    int expected;
    bool stored;
  } cases[] = {
      {5, 3, 5, true, 5, true},
      {5, 7, 5, true, 7, true},
      {5, 3, 5, false, 8, true},
      {5, 7, 5, false, 12, true},
      {5, 5, 1, true, 5, true},
      {5, 0, 2, true, 2, true},
      {5, 7, -2, true, 5, true},
      {5, 4, -1, true, 3, true},
      {0, 0, 3, true, 0, true},
      {5, 1, -2, false, 1, false},
      {5, 1, -2, true, 1, false},
      {5, INT_MAX, 1, false, INT_MAX, true},
      {INT_MAX, INT_MAX - 1, 5, true, INT_MAX, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cap " << c.cap << " stamina " << c.stamina << " +" << c.count
                                    << (c.limit ? " capped" : ""));
    // The profile asks for the cap through the fixture's provider, so changing this member is
    // enough.
    spiritMax = c.cap;
    ringfall::profile::Current().Set("spirit", c.stamina);
    EXPECT_EQ(ringfall::profile::Current().AddStamina(c.count, c.limit), c.stored);
    EXPECT_EQ(ringfall::profile::Current().stamina, c.expected);
    // Memory and store must agree after a refusal too.
    EXPECT_EQ(PlayerPrefs::GetInt("currentSpirit"), c.expected);
  }
}

// The newest record wins even when it is lower: 20 replaces 40. Choosing the better score is left
// to the caller.
TEST_F(ProfileSetters, HellRecordsReplace) {
  ringfall::profile::Current().SetHellRecord(3, 40);
  ringfall::profile::Current().SetHellRecord(3, 20);
  EXPECT_EQ(ringfall::profile::Current().HellRecord(3), 20);
  EXPECT_EQ(PlayerPrefs::GetString("strHellData"), "0,0,0,20,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // Reading outside the slots gives 0, the same as a slot without a record.
  for (int id : {-1, 20, 1000, INT_MIN}) EXPECT_EQ(ringfall::profile::Current().HellRecord(id), 0) << id;
}

// These lists add to the slot, where hell records replace it: 1 + 2 purchases give 3, and 5 - 1
// pieces give 4. Slots 0 and 19 are the two ends of the range.
TEST_F(ProfileSetters, CountListsAdd) {
  ringfall::profile::Current().AddShopPurchases(0, 1);
  ringfall::profile::Current().AddShopPurchases(0, 2);
  ringfall::profile::Current().AddSkinPieces(19, 5);
  ringfall::profile::Current().AddSkinPieces(19, -1);
  EXPECT_EQ(ringfall::profile::Current().shopPurchases[0], 3);
  EXPECT_EQ(ringfall::profile::Current().shopPurchasesText, "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // The array, its text in memory and the stored text have to change together.
  EXPECT_EQ(PlayerPrefs::GetString("strShopData"), ringfall::profile::Current().shopPurchasesText);
  EXPECT_EQ(ringfall::profile::Current().skinPieces[19], 4);
  EXPECT_EQ(PlayerPrefs::GetString("strMaterial"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4");
}

// 20 is the first index past the end. A bad index is ignored with a warning from each of the three
// setters, and no key appears in the store.
TEST_F(ProfileSetters, ListIndexOutsideTheSlotsOnlyWarns) {
  for (int index : {-1, 20, 25, INT_MAX}) {
    SCOPED_TRACE(index);
    LogCapture log;
    ringfall::profile::Current().SetHellRecord(index, 50);
    ringfall::profile::Current().AddShopPurchases(index, 1);
    ringfall::profile::Current().AddSkinPieces(index, 1);
    EXPECT_EQ(log.Count(LogType::Warning, "outside 0-19"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("strHellData") || PlayerPrefs::HasKey("strShopData") ||
                 PlayerPrefs::HasKey("strMaterial"));
  }
  EXPECT_EQ(ringfall::profile::Current().hellRecordsText, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// Skin n is character n of the string, so owning skin 3 turns the fourth character to 1.
TEST_F(ProfileSetters, SkinOwnership) {
  ringfall::profile::Current().SetSkinOwned(3, true);
  EXPECT_EQ(ringfall::profile::Current().ownedSkins, "10010000000000000000");
  EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "10010000000000000000");
  // Skin 0, owned by default, can be taken away like the others.
  ringfall::profile::Current().SetSkinOwned(0, false);
  EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "00010000000000000000");
  // One rebuild for each of the two ownership changes.
  EXPECT_EQ(skinListRebuilds, 2);
  // The indexes outside the string read as not owned.
  const struct {
    int index;
    bool got;
  } cases[] = {{-1, false}, {0, false}, {3, true}, {4, false}, {19, false}, {20, false}, {INT_MIN, false}};
  for (const auto& c : cases) EXPECT_EQ(ringfall::profile::Current().HasSkin(c.index), c.got) << c.index;
}

// The owned skins and the store stay untouched, but the change hook still fires, unlike the count
// lists, where a bad index does nothing more than warn.
TEST_F(ProfileSetters, SkinIndexOutsideTheSlotsStillRebuildsTheList) {
  for (int index : {25, 20, -1}) {
    LogCapture log;
    const int rebuilds = skinListRebuilds;
    ringfall::profile::Current().SetSkinOwned(index, true);
    EXPECT_EQ(ringfall::profile::Current().ownedSkins, "10000000000000000000");
    EXPECT_FALSE(PlayerPrefs::HasKey("strSkin"));
    EXPECT_EQ(skinListRebuilds, rebuilds + 1);
    EXPECT_EQ(log.Count(LogType::Warning, "SetSkinData"), 1);
  }
}

// EquipSkin keeps a skin only if the model hook accepts it, whereas ShowSkin displays a skin
// without equipping or storing it.
TEST_F(ProfileSetters, EquipAndTrySkins) {
  std::vector<int> shown;
  ringfall::profile::Current().showSkinModel = [&](int id) {
    shown.push_back(id);
    return id >= 0 && id < 12;  // the scene has 12 models
  };
  ringfall::profile::Current().EquipSkin(5);
  EXPECT_EQ(ringfall::profile::Current().skin, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 5);
  // The scene refuses model 12, so skin 5 stays equipped.
  ringfall::profile::Current().EquipSkin(12);
  EXPECT_EQ(ringfall::profile::Current().skin, 5);
  ringfall::profile::Current().ShowSkin(7);
  EXPECT_EQ(ringfall::profile::Current().skin, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 5);
  // The hook was asked about 12 as well: the refusal comes from its return value, not from a check
  // before the call.
  EXPECT_EQ(shown, (std::vector<int>{5, 12, 7}));

  ringfall::profile::Current().showSkinModel = nullptr;  // no scene: the skin slots
  // Without the hook the limit is the 20 slots: 19 is accepted although the scene above had no
  // such model, and 20 is refused.
  ringfall::profile::Current().EquipSkin(19);
  EXPECT_EQ(ringfall::profile::Current().skin, 19);
  ringfall::profile::Current().EquipSkin(20);
  EXPECT_EQ(ringfall::profile::Current().skin, 19);
}

}  // namespace
