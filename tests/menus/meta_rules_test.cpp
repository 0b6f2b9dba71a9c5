// Rules of the meta-game that stand apart from the panels: the stamina
// step, stored date-times, the gift table and purchases, the seven-day
// cells, skin cells, hell stage numbers and the offer timers.

#include <string>
#include <vector>

#include "data/csv.h"
#include "data/game_config.h"
#include "engine/core/resources.h"
#include "engine/storage/player_prefs.h"
#include "menus/daily_login.h"
#include "menus/date_time_text.h"
#include "menus/gift_countdown.h"
#include "menus/gift_shop_rules.h"
#include "menus/hell_stage_rules.h"
#include "menus/revive_offer_rules.h"
#include "menus/skin_catalog.h"
#include "menus/stamina_clock.h"
#include "profile/profile.h"
#include "rules_fixture.h"

namespace menus_test {
namespace {

using engine::PlayerPrefs;

// One row of the table below: the inputs of ComputeStaminaStep, with period and passed in seconds,
// then the three results expected from it. passed is 64 bits wide so that a row can hold the
// largest possible time.
struct StaminaCase {
  int balance, cap, period;
  long long passed;
  bool belowCap;
  int grant;
  const char* label;
};

// With a period of 300, 3601 seconds hold 12 whole intervals, so an empty balance gains 12, or
// only 5 under a cap of 5. While nothing is granted, the label shows the time left: 299 seconds
// passed leave "00:01". The row with period -5 falls back to 300 and after 100 seconds shows 200
// seconds, "03:20". The last row checks that a huge time still ends at the cap and does not
// overflow.
TEST(StaminaStepTest, GrantsWholeIntervalsUpToTheCap) {
  const StaminaCase cases[] = {
      {29, 30, 300, 299, true, 0, "00:01"},  {29, 30, 300, 300, true, 0, "00:00"},  // strictly more than one period
      {29, 30, 300, 301, true, 1, "00:00"},  {0, 30, 300, 3601, true, 12, "00:00"},
      {0, 5, 300, 3601, true, 5, "00:00"},    // capped
      {31, 30, 300, 5000, false, 0, "MAX"},   // above the cap: no clock
      {10, 30, 300, -600, true, 0, "05:00"},  // clock set back: nothing passed
      {10, 30, 0, 601, true, 2, "00:00"},     // no usable period: the default
      {10, 30, -5, 100, true, 0, "03:20"},   {0, 30, 1, 9223372036854775807LL, true, 30, "00:00"},
  };
  for (const auto& c : cases) {
    const ringfall::menus::StaminaStep step = ringfall::menus::ComputeStaminaStep(c.balance, c.cap, c.period, c.passed);
    SCOPED_TRACE(std::to_string(c.balance) + " passed " + std::to_string(c.passed));
    EXPECT_EQ(step.belowCap, c.belowCap);
    EXPECT_EQ(step.grant, c.grant);
    EXPECT_EQ(step.label, c.label);
  }
}

// The form is strict: two-digit fields and exactly three spaces between date and time. A single
// space, a missing zero, 30 February, hour 24 or a stray letter at the end makes the parse give no
// value, which callers can test for. FormatDateTime and ParseDateTime must change together, or
// stored times become unreadable.
TEST(DateTimeTextTest, WritesAndReadsTheInvariantForm) {
  const engine::LocalDateTime t{2026, 3, 9, 7, 5, 4};
  EXPECT_EQ(ringfall::menus::FormatDateTime(t), "2026-03-09   07:05:04");
  EXPECT_EQ(ringfall::menus::ParseDateTime("2026-03-09   07:05:04"), t);
  // A date without a time is accepted too and reads as midnight.
  EXPECT_EQ(ringfall::menus::ParseDateTime("2026-03-09"), (engine::LocalDateTime{2026, 3, 9, 0, 0, 0}));
  for (const char* bad : {"", "null", "2026-3-9 7:05:04", "2026-02-30   00:00:00", "2026-03-09 07:05:04",
                          "2026-03-09   24:00:00", "3/9/2026 7:05:04 AM", "2026-03-09   07:05:0x"}) {
    EXPECT_FALSE(ringfall::menus::ParseDateTime(bad)) << bad;
  }
  // The earlier time goes first: the result is the second argument minus the first, here one day
  // of 86400 seconds.
  EXPECT_EQ(ringfall::menus::SecondsBetween(t, {2026, 3, 10, 7, 5, 4}), 86400);
}

class GiftShopTest : public RulesTest {
 protected:
  // Puts the header in front of the given rows. Each row needs 23 values in the header's order and
  // a line break at its end, because a missing value would shift all later columns.
  CSV Table(const std::string& rows) {
    CSV csv;
    csv.loadDataPublic(
        "bundle,nid,noad,coin,crown,spirit,revive,infiniteSpirit,infiniteRevive,skin,time,limit,daycount,type,seead,"
        "usemoney,usespirit,usecoin,usecrown,storetype,storetype_subtype,img,version\n" +
        rows);
    return csv;
  }
};

// Each row differs in one respect from a plain bundle that can be listed: "old" has version 120,
// "noads" grants ad removal, "hidden" has type 4, "ad" has type 2, "once" has a limit of 1 and
// "badid" has an id beyond the 20 purchase counters.
TEST_F(GiftShopTest, ListsBundlesByVersionCategoryNoAdsAndLimit) {
  CSV csv = Table(
      "old,1,0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,coin,0,0,120\n"
      "new,2,0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,coin,0,0,121\n"
      "noads,3,1,0,0,0,0,0,0,0,0,0,0,3,0,2.99,0,0,0,iap,0,0,121\n"
      "hidden,4,0,5,0,0,0,0,0,0,0,0,0,4,0,0,0,1,0,coin,0,0,121\n"
      "ad,5,0,0,0,3,0,0,0,0,0,0,0,2,1,0,0,0,0,ad,0,0,121\n"
      "once,6,0,5,0,0,0,0,0,0,0,1,0,0,0,0,0,1,0,coin,0,0,121\n"
      "badid,25,0,5,0,0,0,0,0,0,0,1,0,0,0,0,0,1,0,coin,0,0,121\n");
  // Parsing keeps all seven rows, even the old version and the bad id; leaving them out is the job
  // of GiftListed.
  const auto gifts = ringfall::menus::ParseGiftTable(csv);
  ASSERT_EQ(gifts.size(), 7u);
  // Collects the ids listed for a category in table order. GiftListed looks at the current
  // profile, so the same parsed table gives other results once the profile changes. The type -1
  // stands for the general list, which still leaves out types 2 and 4.
  auto listed = [&](int type) {
    std::vector<int> ids;
    for (const auto& g : gifts)
      if (ringfall::menus::GiftListed(g, type)) ids.push_back(g.nID);
    return ids;
  };
  EXPECT_EQ(listed(-1), (std::vector<int>{2, 3, 6}));
  EXPECT_EQ(listed(2), (std::vector<int>{5}));
  // Owning ad removal takes out bundle 3, and one purchase uses up bundle 6 with its limit of 1.
  // Bundle 2 stays, as its limit of 0 means no limit. Bundle 3 was the only one of type 3, so that
  // category is now empty.
  ringfall::profile::Current().noAds = true;
  ringfall::profile::Current().shopPurchases[6] = 1;
  EXPECT_EQ(listed(-1), (std::vector<int>{2}));
  EXPECT_EQ(listed(3), (std::vector<int>{}));
}

// The coins cover the price but the stamina is one short, 4 against 5. Pay must then take nothing
// at all, so the coins stay at 100. With the price lowered to 4 both are taken, and the new
// balances are in the store at once.
TEST_F(GiftShopTest, PaymentIsAllOrNothing) {
  ringfall::profile::Current().Set("coin", 100);
  ringfall::profile::Current().Set("spirit", 4);
  ringfall::menus::GiftPrice price;
  price.usecoin = 100;
  price.usespirit = 5;
  EXPECT_FALSE(ringfall::menus::Pay(price));
  EXPECT_EQ(ringfall::profile::Current().coins, 100);
  price.usespirit = 4;
  EXPECT_TRUE(ringfall::menus::Pay(price));
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSpirit"), 0);

  // Pay settles only prices in the game's own currencies, so real money and ad views are refused
  // here. A negative price is refused as well, because subtracting -50 would hand out 50 coins.
  ringfall::menus::GiftPrice realMoney;
  realMoney.usemoney = 0.99f;
  ringfall::menus::GiftPrice ads;
  ads.seead = 1;
  ringfall::menus::GiftPrice negative;
  negative.usecoin = -50;
  for (const auto& m : {realMoney, ads, negative}) EXPECT_FALSE(ringfall::menus::Pay(m));
  EXPECT_EQ(ringfall::profile::Current().coins, 0);
}

// The row costs 10 coins and grants 500, so a balance of 10 goes to 0 and then to 500. All other
// rewards in the row arrive with the same purchase.
TEST_F(GiftShopTest, PurchaseGrantsEveryRewardAndCountsOnce) {
  CSV csv = Table("chest,6,1,500,2,3,4,1,1,3,0,1,0,0,0,0,0,10,0,coin,0,0,121\n");
  const auto gifts = ringfall::menus::ParseGiftTable(csv);
  ASSERT_EQ(gifts.size(), 1u);
  ringfall::profile::Current().Set("coin", 10);
  ASSERT_TRUE(ringfall::menus::BuyGift(gifts[0]));
  EXPECT_EQ(ringfall::profile::Current().coins, 500);
  EXPECT_EQ(ringfall::profile::Current().crowns, 2);
  EXPECT_EQ(ringfall::profile::Current().stamina, 3);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 4);
  EXPECT_TRUE(ringfall::profile::Current().noAds && ringfall::profile::Current().infiniteStamina &&
              ringfall::profile::Current().infiniteRevive);
  EXPECT_TRUE(ringfall::profile::Current().HasSkin(2));  // skin value 3 is skin 2
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 2);
  // The counters are stored by bundle id, starting at 0, so bundle 6 is the seventh of the 20
  // numbers.
  EXPECT_EQ(PlayerPrefs::GetString("strShopData"), "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_FALSE(ringfall::menus::GiftListed(gifts[0], -1));  // its limit of 1 is reached
  // The 500 coins would easily cover the price of 10, so this refusal can only come from the
  // limit.
  EXPECT_FALSE(ringfall::menus::BuyGift(gifts[0]));         // sold out: nothing is paid or granted
  EXPECT_EQ(ringfall::profile::Current().coins, 500);
  EXPECT_EQ(ringfall::profile::Current().shopPurchases[6], 1);
}

TEST_F(GiftShopTest, ShippedTableHasBuyableBundles) {
  CSV csv;
  auto bytes = engine::Resources::Load("GiftShop");
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(csv.loadDataPublic(*bytes));
  const auto gifts = ringfall::menus::ParseGiftTable(csv);
  int buyable = 0;
  for (const auto& g : gifts) {
    // The id is used as an index into the 20 purchase counters, so a new bundle in the table needs
    // an id from 0 to 19.
    EXPECT_TRUE(g.nID >= 0 && g.nID < 20) << g.nID;
    // Counts the bundles that a player sees in the general list without having to pay real money
    // for them.
    if (ringfall::menus::GiftListed(g, -1) && g.money.usemoney == 0.0f) ++buyable;
  }
  EXPECT_GE(buyable, 4);
}

// The stored text holds year, month, day, minute and second, but no hour: 23:50:00 becomes "50#0"
// at the end. Only the date part can therefore decide whether a day has passed, which is why 23:59
// gives nothing and 00:01, two minutes later, gives the next reward.
TEST_F(RulesTest, DailyGrantOncePerCalendarDay) {
  auto at = [&](int y, int mo, int d, int h, int mi) { clock.SetLocal({y, mo, d, h, mi, 0}); };
  at(2026, 3, 14, 23, 50);
  EXPECT_TRUE(ringfall::menus::GrantDailyReward(ringfall::menus::LocalNow()));
  EXPECT_EQ(ringfall::profile::Current().rewardDays, 1);
  EXPECT_EQ(ringfall::profile::Current().stamina, 10);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 3);
  EXPECT_EQ(PlayerPrefs::GetString("lastrewards"), "2026#3#14#50#0");
  at(2026, 3, 14, 23, 59);
  EXPECT_FALSE(ringfall::menus::GrantDailyReward(ringfall::menus::LocalNow()));
  at(2026, 3, 15, 0, 1);  // just after midnight
  // The revive count sets the price of the next revive, and the new day's grant must put it back
  // to 0.
  PlayerPrefs::SetInt("ReviveCount", 2);
  EXPECT_TRUE(ringfall::menus::GrantDailyReward(ringfall::menus::LocalNow()));
  EXPECT_EQ(PlayerPrefs::GetInt("rewardsTimes"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("ReviveCount"), 2 - 2);
  EXPECT_EQ(ringfall::profile::Current().stamina, 20);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, 3);  // only the first day gives revive money
  // A stored date that cannot be read counts as another day. The reward is given and the day count
  // goes on from 2 to 3, so damaged data does not block the rewards for good.
  PlayerPrefs::SetString("lastrewards", "garbage");
  EXPECT_TRUE(ringfall::menus::GrantDailyReward(ringfall::menus::LocalNow()));
  EXPECT_EQ(ringfall::profile::Current().rewardDays, 3);
}

// ComputeDayCell gets the cell's day and the number of reward days so far. Earlier days are
// collected, the equal one is today and later ones are still to come. Both collected and coming
// cells are masked, so in the first week only today's cell is clear. With a count of 9 the week is
// over: day 6 is collected, while day 7 stays in use as a repeating reward.
TEST_F(RulesTest, SevenDayCellsFollowTheDayCount) {
  CSV csv;
  ASSERT_TRUE(csv.loadDataPublic(*engine::Resources::Load("Activity7day")));
  const auto table = ringfall::menus::ParseSevenDayTable(csv);
  // Seven days and one more entry, which supplies the repeating reward of the day 7 cell.
  ASSERT_EQ(table.size(), 8u);
  const engine::LocalDateTime today{2026, 3, 14, 10, 0, 0};
  struct Expect {
    int day, n;
    bool mask, collected, todayMark;
  };
  for (const Expect& e :
       {Expect{1, 1, false, false, true}, Expect{2, 1, true, false, false}, Expect{7, 1, true, false, false},
        Expect{3, 5, true, true, false}, Expect{5, 5, false, false, true}, Expect{6, 9, true, true, false}}) {
    const ringfall::menus::DayCell cell = ringfall::menus::ComputeDayCell(e.day, e.n, table, "", today);
    SCOPED_TRACE("day " + std::to_string(e.day) + " n " + std::to_string(e.n));
    EXPECT_TRUE(cell.drawn);
    EXPECT_EQ(cell.mask, e.mask);
    EXPECT_EQ(cell.collected, e.collected);
    EXPECT_EQ(cell.today, e.todayMark);
  }
  EXPECT_EQ(ringfall::menus::ComputeDayCell(1, 1, table, "", today).countText, "x3");
  // The eighth entry has no cell of its own, so asking for day 8 draws nothing.
  EXPECT_FALSE(ringfall::menus::ComputeDayCell(8, 1, table, "", today).drawn);
  const ringfall::menus::DayCell loop = ringfall::menus::ComputeDayCell(7, 9, table, "", today);
  EXPECT_TRUE(loop.today && loop.loopReady && !loop.mask);
  EXPECT_EQ(loop.stamina, 10);  // entry 7's stamina, not day 7's 20
  EXPECT_FALSE(ringfall::menus::ComputeDayCell(7, 9, table, "2026-03-14", today).loopReady);
  // The repeat goes by calendar day and not by 24 hours: 23:00 yesterday is only 11 hours before
  // 10:00 today, yet the reward is ready again.
  EXPECT_TRUE(ringfall::menus::ComputeDayCell(7, 9, table, "2026-03-13   23:00:00", today).loopReady);
  EXPECT_TRUE(ringfall::menus::ComputeDayCell(7, 9, {}, "", today).drawn);  // an empty table shows zeros
}

// The second argument of BuildSkinCell is the row, not the skin: row 2 describes skin 3. If a row
// has several conditions, the later column wins, so row 3 with level 5 and material 8 becomes a
// material cell of type 4. A skinid of -1 marks a placeholder.
TEST_F(RulesTest, SkinCellsShowTheLastUsedCondition) {
  CSV csv;
  csv.loadDataPublic(
      "cell,skinid,open,level,dig,days,material,cash,name,desc\n"
      "1,-1,1,0,0,0,0,0,SKIN_NAME_0,SKIN_DESC_0\n"
      "2,3,1,5,0,0,0,0,SKIN_NAME_3,SKIN_DESC_3\n"
      "3,4,1,5,0,0,8,0,SKIN_NAME_4,SKIN_DESC_4\n"
      "4,5,1,0,0,0,0,0.99,SKIN_NAME_5,SKIN_DESC_5\n"
      "5,6,0,5,0,0,0,0,SKIN_NAME_6,SKIN_DESC_6\n"
      "6,0,1,0,0,0,0,0,SKIN_NAME_0,SKIN_DESC_0\n");
  ringfall::profile::Current().level = 3;
  ringfall::profile::Current().skinPieces[4] = 2;
  EXPECT_TRUE(ringfall::menus::BuildSkinCell(csv, 1).placeholder);
  const auto level = ringfall::menus::BuildSkinCell(csv, 2);
  EXPECT_EQ(level.type, 0);
  EXPECT_EQ(level.now, 3);
  EXPECT_EQ(level.need, 5);
  EXPECT_TRUE(level.showBar);
  const auto both = ringfall::menus::BuildSkinCell(csv, 3);
  EXPECT_EQ(both.type, 4);
  // Two of the eight pieces needed fill a quarter of the bar.
  EXPECT_FLOAT_EQ(both.fill, 0.25f);
  ringfall::profile::Current().skinPieces[4] = 0;
  EXPECT_FLOAT_EQ(ringfall::menus::BuildSkinCell(csv, 3).fill, 0.1f);  // never an empty bar
  const auto cash = ringfall::menus::BuildSkinCell(csv, 4);
  EXPECT_EQ(cash.type, 3);
  EXPECT_FALSE(cash.showBar);
  EXPECT_NE(cash.desc.find("0.99"), std::string::npos);
  // This row has open set to 0, so its level condition is not described.
  const auto closed = ringfall::menus::BuildSkinCell(csv, 5);
  EXPECT_TRUE(closed.desc.empty());
  EXPECT_FALSE(closed.equipped);
  // Skin 0 is owned and worn in a fresh profile, and an owned skin no longer shows a condition.
  const auto owned = ringfall::menus::BuildSkinCell(csv, 6);
  EXPECT_TRUE(owned.owned && owned.equipped && owned.desc.empty());
  EXPECT_TRUE(ringfall::menus::BuildSkinCell(csv, 99).placeholder);  // a row past the end reads as a placeholder
}

// Level 12 reaches two level skins at once, and the result is the number of newly granted ones.
// The stored text has one digit per skin, starting with skin 0, hence three ones. A second call
// returns 0 because skins already owned are not counted again.
TEST_F(RulesTest, LevelSkinGrantIsStoredAndSkipsOtherConditions) {
  CSV& skins = GameConfig::skindata();
  ringfall::profile::Current().level = 12;  // skins 1 (level 5) and 2 (level 12)
  EXPECT_EQ(ringfall::menus::GrantLevelSkins(skins), 2);
  EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "11100000000000000000");
  EXPECT_FALSE(ringfall::profile::Current().HasSkin(4));  // a depth skin is not a level skin
  EXPECT_EQ(ringfall::menus::GrantLevelSkins(skins), 0);
}

// Of the 25 rows only 19 count as stages, while the shipped table of 12 is not cut. ClampHellStage
// brings a number that is too high down to the last stage, 99 to 10, and leaves 0 alone, which
// means that no stage is chosen. If there are no stages, the answer is 0 as well.
TEST_F(RulesTest, HellStageNumbersStayInsideTheRecords) {
  CSV csv;
  std::string text = "stage,name,desc,manual,type,color,boost\n";
  for (int i = 1; i <= 25; ++i) text += std::to_string(i) + ",S,D,3:0:0,0,1,0\n";
  csv.loadDataPublic(text);
  EXPECT_EQ(ringfall::menus::HellStageCount(csv), 19);
  EXPECT_EQ(ringfall::menus::HellStageCount(GameConfig::helldata()), 12);
  EXPECT_EQ(ringfall::menus::ClampHellStage(99, 10), 10);
  EXPECT_EQ(ringfall::menus::ClampHellStage(3, 10), 3);
  EXPECT_EQ(ringfall::menus::ClampHellStage(0, 10), 0);
  EXPECT_EQ(ringfall::menus::ClampHellStage(5, 0), 0);
  ringfall::profile::Current().SetHellRecord(4, 40);
  EXPECT_EQ(ringfall::menus::HellRateText(4), "40%");
}

// After a stored ad time the offer has to wait: 30 minutes are too short, exactly one hour is
// enough. A stored time in the future does not hold it back, or a changed clock could block the
// offer for months.
TEST_F(RulesTest, ReviveOfferWindow) {
  const engine::LocalDateTime now{2026, 3, 14, 10, 0, 0};
  PlayerPrefs::SetInt("currentLevel", 9);
  EXPECT_TRUE(ringfall::menus::ReviveOfferAllowed(false, now));
  EXPECT_FALSE(ringfall::menus::ReviveOfferAllowed(true, now));
  PlayerPrefs::SetString("LoginSeeAdGetReward_Time", "2026-03-14   09:30:00");
  EXPECT_FALSE(ringfall::menus::ReviveOfferAllowed(false, now));
  PlayerPrefs::SetString("LoginSeeAdGetReward_Time", "2026-03-14   09:00:00");
  EXPECT_TRUE(ringfall::menus::ReviveOfferAllowed(false, now));
  PlayerPrefs::SetString("LoginSeeAdGetReward_Time", "2027-01-01   00:00:00");  // the clock went back
  EXPECT_TRUE(ringfall::menus::ReviveOfferAllowed(false, now));
  PlayerPrefs::SetInt("revivemoney", 23);
  EXPECT_FALSE(ringfall::menus::ReviveOfferAllowed(false, now));
  PlayerPrefs::SetInt("revivemoney", 22);
  // The stored level counts from 0, so 4 is level 5. The offer needs a level above the configured
  // 5, and reaching it is not enough.
  PlayerPrefs::SetInt("currentLevel", 4);  // level 5 is not past ADForReviveLev 5
  EXPECT_FALSE(ringfall::menus::ReviveOfferAllowed(false, now));
}

// The offer lasts 900 seconds, so after 5 seconds 895 are left, "00:14:55". Tick takes the frame
// time and whether the offer was bought, and returns false once the offer is over.
TEST_F(RulesTest, OfferCountdownRunsWhileShownAndEnds) {
  ringfall::menus::GiftCountdown countdown;
  countdown.Load();
  EXPECT_TRUE(countdown.Tick(5.0f, false));
  EXPECT_EQ(countdown.label(), "00:14:55");
  EXPECT_FALSE(countdown.closeButtonShown());
  countdown.Tick(-3.0f, false);  // a bad frame time adds nothing
  EXPECT_FLOAT_EQ(countdown.elapsed(), 5.0f);
  ringfall::menus::GiftCountdown later;
  later.Load();  // kept across sessions
  EXPECT_FLOAT_EQ(later.elapsed(), 5.0f);
  // The loaded 5 seconds plus 300 make 305, which passes the 300-second mark and stores its flag.
  // The next 600 bring it to 905, past the end.
  EXPECT_TRUE(later.Tick(300.0f, false));
  EXPECT_EQ(PlayerPrefs::GetInt("2018.11.7GiftTimeOut_300"), 1);
  EXPECT_FALSE(later.Tick(600.0f, false));
  EXPECT_EQ(later.label(), "The last chance");
  EXPECT_EQ(PlayerPrefs::GetInt("2018.11.7GiftTimeOut"), 1);
  // The stored time is made negative, and still a bought offer has to end on its first Tick, with
  // no time added.
  PlayerPrefs::SetFloat("2018.11.7GiftTimePass", -40.0f);
  ringfall::menus::GiftCountdown fresh;
  fresh.Load();
  EXPECT_FALSE(fresh.Tick(0.0f, true));  // a bought offer ends at once
}

}  // namespace
}  // namespace menus_test
