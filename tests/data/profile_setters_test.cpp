// The profile setters: every change lands in memory and in the store
// together, or not at all.
#include <gtest/gtest.h>

#include <climits>

#include "data/base_profile.h"
#include "engine/core/log_capture.h"
#include "engine/storage/player_prefs.h"
#include "profile_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using profile_test::ProfileTest;

using ProfileSetters = ProfileTest;

// The name passed in is not always the key: coin is stored as currentCoin, but vip as vip. Writing
// 0 between two other values shows that it is stored too, since a missing key would read as -1.
TEST_F(ProfileSetters, SetPrefsStoresEachNameUnderItsKey) {
  const struct {
    const char* name;
    const char* key;
    const int* intField;
    const bool* boolField;
  } cases[] = {
      {"coin", "currentCoin", &BaseProfile::currentCoin, nullptr},
      {"diamond", "currentDiamond", &BaseProfile::currentDiamond, nullptr},
      {"crown", "currentCrown", &BaseProfile::currentCrown, nullptr},
      {"spirit", "currentSpirit", &BaseProfile::currentSpirit, nullptr},
      {"revivemoney", "revivemoney", &BaseProfile::currentReverseMoney, nullptr},
      {"currentTickets", "currentTickets", &BaseProfile::currentTickets, nullptr},
      {"vip", "vip", nullptr, &BaseProfile::isVIP},
      {"NoAds", "NoAds", nullptr, &BaseProfile::isNoAds},
      {"inifiteRevive", "inifiteRevive", nullptr, &BaseProfile::isInifiteRevive},
      {"inifiteSpirite", "inifiteSpirite", nullptr, &BaseProfile::isInifiteSpirite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int value : {2, 0, 17}) {
      const int refreshes = currencyRefreshes;
      EXPECT_TRUE(BaseProfile::setPrefs(c.name, value));
      EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), value);
      if (c.intField) {
        EXPECT_EQ(*c.intField, value);
      } else {
        EXPECT_EQ(*c.boolField, value != 0);
      }
      EXPECT_EQ(currencyRefreshes, refreshes + 1);
    }
  }
}

// A negative value is turned down without a write, and the refresh hook does not fire, unlike with
// an unknown name.
TEST_F(ProfileSetters, NegativeValueIsRefusedQuietly) {
  BaseProfile::setPrefs("coin", 10);
  const int refreshes = currencyRefreshes;
  EXPECT_FALSE(BaseProfile::setPrefs("coin", -5));
  EXPECT_EQ(BaseProfile::currentCoin, 10);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 10);
  EXPECT_EQ(currencyRefreshes, refreshes);
}

TEST_F(ProfileSetters, UnknownNameChangesNothingButRefreshes) {
  LogCapture log;
  EXPECT_FALSE(BaseProfile::setPrefs("unknown", 5));
  EXPECT_FALSE(PlayerPrefs::HasKey("unknown"));
  // The refresh count starts at 0 in each test, so 1 means the hook fires even though nothing was
  // set.
  EXPECT_EQ(currencyRefreshes, 1);
  EXPECT_EQ(log.Count(LogType::Warning, "unknown"), 1);
}

TEST_F(ProfileSetters, HellTicketLabelFollowsTheCount) {
  int shown = -1;
  BaseProfile::onHellTicketsChanged = [&](int n) { shown = n; };
  BaseProfile::setPrefs("currentTickets", 3);
  EXPECT_TRUE(BaseProfile::AddHellTicket(1));
  EXPECT_EQ(shown, 4);
  BaseProfile::setPrefs("coin", 9);
  EXPECT_EQ(shown, 4);
}

// An amount equal to the balance is allowed and leaves 0, one more is refused, 0 succeeds without
// a change, and a negative amount is refused so that spending cannot add. With 5 coins, spending 3
// leaves 2 and trying 6 leaves 5.
TEST_F(ProfileSetters, SpendTakesOnlyWhatTheBalanceCovers) {
  const struct {
    const char* name;
    int balance;
    int amount;
    bool spent;
    int after;
  } cases[] = {
      {"coin", 5, 3, true, 2},         {"coin", 5, 5, true, 0},          {"coin", 5, 6, false, 5},
      {"diamond", 0, 1, false, 0},     {"spirit", 4, 4, true, 0},        {"revivemoney", 2, 3, false, 2},
      {"crown", 7, 0, true, 7},        {"currentTickets", 1, 1, true, 0}, {"coin", 5, -2, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.amount));
    BaseProfile::setPrefs(c.name, c.balance);
    EXPECT_EQ(BaseProfile::Spend(c.name, c.amount), c.spent);
    BaseProfile::GetBaseData();  // what the store holds
    // The reload has overwritten the fields with stored values, so a spend that changed memory
    // alone would fail here. A name not listed falls through to tickets, so a new currency in the
    // table needs its own branch.
    const int stored = std::string(c.name) == "coin"          ? BaseProfile::currentCoin
                       : std::string(c.name) == "diamond"     ? BaseProfile::currentDiamond
                       : std::string(c.name) == "spirit"      ? BaseProfile::currentSpirit
                       : std::string(c.name) == "revivemoney" ? BaseProfile::currentReverseMoney
                       : std::string(c.name) == "crown"       ? BaseProfile::currentCrown
                                                              : BaseProfile::currentTickets;
    EXPECT_EQ(stored, c.after);
  }
  // Flags such as vip cannot be spent, not even for an amount of 0, which succeeds for a currency.
  EXPECT_FALSE(BaseProfile::Spend("vip", 0));
  EXPECT_FALSE(BaseProfile::Spend("nothing", 1));
}

TEST_F(ProfileSetters, RevivePaymentBeyondTheBalanceChangesNothing) {
  BaseProfile::setPrefs("revivemoney", 3);
  // 3 - 5 would be negative, so the payment is refused whole instead of taking the 3 that are
  // there.
  EXPECT_FALSE(BaseProfile::AddRiviveMoney(-5));
  EXPECT_EQ(BaseProfile::currentReverseMoney, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("revivemoney"), 3);
  EXPECT_TRUE(BaseProfile::AddRiviveMoney(-3));
  EXPECT_EQ(BaseProfile::currentReverseMoney, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("revivemoney", -1), 0);
}

// A capped grant stops at the larger of the cap and the present stamina: 3 + 5 with cap 5 gives 5,
// but 7 + 5 stays at 7 and loses nothing. Uncapped, they give 8 and 12, and INT_MAX + 1 stays at
// INT_MAX instead of overflowing. A negative count is a payment, refused when it exceeds the
// stamina, as with 1 - 2. The return value tells whether the grant was accepted, not whether the
// stamina changed.
TEST_F(ProfileSetters, StaminaGrant) {
  const struct {
    int cap, stamina, count;
    bool limit;
    int expected;
    bool stored;
  } cases[] = {
      {5, 3, 5, true, 5, true},    {5, 7, 5, true, 7, true},    {5, 3, 5, false, 8, true},
      {5, 7, 5, false, 12, true},  {5, 5, 1, true, 5, true},    {5, 0, 2, true, 2, true},
      {5, 7, -2, true, 5, true},   {5, 4, -1, true, 3, true},   {0, 0, 3, true, 0, true},
      {5, 1, -2, false, 1, false}, {5, 1, -2, true, 1, false},  {5, INT_MAX, 1, false, INT_MAX, true},
      {INT_MAX, INT_MAX - 1, 5, true, INT_MAX, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cap " << c.cap << " stamina " << c.stamina << " +" << c.count
                                    << (c.limit ? " capped" : ""));
    spiritMax = c.cap;
    BaseProfile::setPrefs("spirit", c.stamina);
    EXPECT_EQ(BaseProfile::AddUserSprite(c.count, c.limit), c.stored);
    EXPECT_EQ(BaseProfile::currentSpirit, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("currentSpirit"), c.expected);
  }
}

// The last value wins even if it is lower, so 20 replaces 40; the list neither adds nor keeps the
// highest. Reading an id outside 0-19 gives 0.
TEST_F(ProfileSetters, HellRecordsReplace) {
  BaseProfile::setHellData(3, 40);
  BaseProfile::setHellData(3, 20);
  EXPECT_EQ(BaseProfile::getHellData(3), 20);
  EXPECT_EQ(PlayerPrefs::GetString("strHellData"), "0,0,0,20,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  for (int id : {-1, 20, 1000, INT_MIN}) EXPECT_EQ(BaseProfile::getHellData(id), 0) << id;
}

// These two setters add to the slot, unlike setHellData: 1 + 2 makes 3, and a negative amount
// takes away, 5 - 1 making 4.
TEST_F(ProfileSetters, CountListsAdd) {
  BaseProfile::setShopData(0, 1);
  BaseProfile::setShopData(0, 2);
  BaseProfile::setMaterialData(19, 5);
  BaseProfile::setMaterialData(19, -1);
  EXPECT_EQ(BaseProfile::shopDatas[0], 3);
  EXPECT_EQ(BaseProfile::strShopData, "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(PlayerPrefs::GetString("strShopData"), BaseProfile::strShopData);
  EXPECT_EQ(BaseProfile::skinMaterial[19], 4);
  EXPECT_EQ(PlayerPrefs::GetString("strMaterial"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4");
}

TEST_F(ProfileSetters, ListIndexOutsideTheSlotsOnlyWarns) {
  for (int index : {-1, 20, 25, INT_MAX}) {
    SCOPED_TRACE(index);
    LogCapture log;
    BaseProfile::setHellData(index, 50);
    BaseProfile::setShopData(index, 1);
    BaseProfile::setMaterialData(index, 1);
    EXPECT_EQ(log.Count(LogType::Warning, "outside 0-19"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("strHellData") || PlayerPrefs::HasKey("strShopData") ||
                 PlayerPrefs::HasKey("strMaterial"));
  }
  EXPECT_EQ(BaseProfile::strHellData, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// Slot n of the string is character n, with 1 for owned. Slot 0 is owned at the start, so adding
// skin 3 makes the string begin with 1001, and taking skin 0 away makes it 0001.
TEST_F(ProfileSetters, SkinOwnership) {
  BaseProfile::SetSkinData(3, true);
  EXPECT_EQ(BaseProfile::strSkin, "10010000000000000000");
  EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "10010000000000000000");
  BaseProfile::SetSkinData(0, false);
  EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "00010000000000000000");
  EXPECT_EQ(skinListRebuilds, 2);
  const struct {
    int index;
    bool got;
  } cases[] = {{-1, false}, {0, false}, {3, true}, {4, false}, {19, false}, {20, false}, {INT_MIN, false}};
  for (const auto& c : cases) EXPECT_EQ(BaseProfile::hasGotSkin(c.index), c.got) << c.index;
}

// The rebuild hook fires even when the index is refused, so a listener cannot take it as proof of
// a change.
TEST_F(ProfileSetters, SkinIndexOutsideTheSlotsStillRebuildsTheList) {
  for (int index : {25, 20, -1}) {
    LogCapture log;
    const int rebuilds = skinListRebuilds;
    BaseProfile::SetSkinData(index, true);
    EXPECT_EQ(BaseProfile::strSkin, "10000000000000000000");
    EXPECT_FALSE(PlayerPrefs::HasKey("strSkin"));
    EXPECT_EQ(skinListRebuilds, rebuilds + 1);
    EXPECT_EQ(log.Count(LogType::Warning, "SetSkinData"), 1);
  }
}

TEST_F(ProfileSetters, EquipAndTrySkins) {
  std::vector<int> shown;
  // The return value tells whether the scene has such a model, and UISetSkin equips and stores the
  // skin only on true.
  BaseProfile::showSkinModel = [&](int id) {
    shown.push_back(id);
    return id >= 0 && id < 12;  // the scene has 12 models
  };
  BaseProfile::UISetSkin(5);
  EXPECT_EQ(BaseProfile::currentSkin, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 5);
  BaseProfile::UISetSkin(12);
  EXPECT_EQ(BaseProfile::currentSkin, 5);
  BaseProfile::UITestSkin(7);
  EXPECT_EQ(BaseProfile::currentSkin, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 5);
  EXPECT_EQ(shown, (std::vector<int>{5, 12, 7}));

  // Without the hook the limit is the slot range 0-19, so 19 is accepted, which the twelve models
  // above would have refused.
  BaseProfile::showSkinModel = nullptr;  // no scene: the skin slots
  BaseProfile::UISetSkin(19);
  EXPECT_EQ(BaseProfile::currentSkin, 19);
  BaseProfile::UISetSkin(20);
  EXPECT_EQ(BaseProfile::currentSkin, 19);
}

}  // namespace
