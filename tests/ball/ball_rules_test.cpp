// The pure rules of the ball: drag curve, hell percent, cash-check trigger,
// pumpkin draw, skin unlocks.
#include <gtest/gtest.h>

#include "ball/drag_curve.h"
#include "ball/hell_progress.h"
#include "ball/pumpkin_draw.h"
#include "ball/red_packet_trigger.h"
#include "ball/skin_unlock.h"
#include "data/csv.h"

namespace {

// Progress fits index / (count - 1), held to at most 1: layer 20 of 41 gives 20 / 40 = 0.5, and 60
// / 40 ends at 1. A count of 0 or 1 leaves no positive divisor, so those cases must return 0
// whatever the index.
TEST(DragCurve, ProgressIsZeroWithoutATower) {
  EXPECT_EQ(ball::LayerProgress(0, 0), 0.0f);
  EXPECT_EQ(ball::LayerProgress(0, 1), 0.0f);
  EXPECT_EQ(ball::LayerProgress(5, 1), 0.0f);
  EXPECT_FLOAT_EQ(ball::LayerProgress(20, 41), 0.5f);
  EXPECT_FLOAT_EQ(ball::LayerProgress(60, 41), 1.0f);
}

// The argument is in seconds, so full reduction comes at 1.98. The reduction starts at 0.1, not 0,
// and stays at 1.68 for longer falls.
TEST(DragCurve, FallTermReachesItsFullReductionAfter198Seconds) {
  EXPECT_FLOAT_EQ(ball::FallReduction(0.0f), 0.1f);
  EXPECT_FLOAT_EQ(ball::FallReduction(1.98f), 1.68f);
  EXPECT_FLOAT_EQ(ball::FallReduction(9.0f), 1.68f);
  EXPECT_FLOAT_EQ(ball::FallingDrag(3.0f, 1.98f), 3.0f - 1.68f);
  EXPECT_EQ(ball::FallingDrag(1.0f, 1.98f), 0.0f);  // clamped, never negative
}

// The share is taken over count - 1, so 19 of 21 is 19 / 20 = 95. On a real tower a negative index
// gives 1, not 0; 0 is expected for towers of no or one layer.
TEST(HellProgress, PercentIsClampedAndSafeOnTinyTowers) {
  struct Case {
    int index, count, percent;
  } cases[] = {{0, 0, 0}, {3, 1, 0}, {10, 21, 50}, {-4, 21, 1}, {30, 21, 100}, {19, 21, 95}};
  for (const Case& c : cases) EXPECT_EQ(ball::HellPercent(c.index, c.count), c.percent) << c.index << "/" << c.count;
}

// The arguments are the layers fallen and the threshold. TakeCheck consumes an armed check, so a
// second call returns false.
TEST(RedPacketTrigger, LongFallArmsACheckThatASmashDefers) {
  ball::RedPacketTrigger t;
  t.OnSafeContact(1, 2);
  EXPECT_FALSE(t.TakeCheck());
  t.OnSafeContact(2, 2);  // fell two layers: check at the end of this landing
  EXPECT_TRUE(t.TakeCheck());
  EXPECT_FALSE(t.TakeCheck());

  t.OnSafeContact(3, 2);
  t.OnChargedSmash();  // the landing smashed: deferred
  // Asking while deferred returns false and leaves the state deferred, so a later contact can
  // still arm it.
  EXPECT_FALSE(t.TakeCheck());
  EXPECT_EQ(t.state, ball::RedPacketTrigger::kDeferred);
  t.OnSafeContact(0, 2);  // state 2 equals the threshold 2: armed again
  EXPECT_TRUE(t.TakeCheck());

  t.OnSafeContact(5, 3);
  t.OnChargedSmash();
  t.OnSafeContact(0, 3);  // threshold 3: a deferred check waits for another long fall
  EXPECT_FALSE(t.TakeCheck());
  t.OnSafeContact(3, 3);
  EXPECT_TRUE(t.TakeCheck());
}

// The row is the first, counted from 1, whose running total reaches r. Weights 10, 20, 30 add up
// to 10, 30, 60, so 10 is still row 1 and 11 is row 2.
TEST(PumpkinDraw, RowsFollowTheRunningTotal) {
  const std::vector<int> w{10, 20, 30};
  struct Case {
    int r, row;
  } cases[] = {{0, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {59, 3}};
  for (const Case& c : cases) EXPECT_EQ(ball::PickPumpkinRow(w, c.r), c.row) << c.r;
  EXPECT_EQ(ball::PickPumpkinRow({0, 5}, 0), 1);  // r = 0 takes row 1 even with weight 0
  EXPECT_EQ(ball::PickPumpkinRow({}, 0), 1);
}

TEST(PumpkinDraw, ZeroOrNegativeWeightsGiveFireworks) {
  EXPECT_EQ(ball::DrawPumpkinRow({0, 0, 0}), 1);
  EXPECT_EQ(ball::DrawPumpkinRow({-5, -1}), 1);
  // Negative weights count as 0 in the total: 3 + 4 = 7, not 2.
  EXPECT_EQ(ball::TotalWeight({-5, 3, 4}), 7);
  CSV table;
  ASSERT_TRUE(table.loadDataPublic("outcome,rate\nfireworks,-3\nboost,4\nflash,x\n"));
  // A negative or non-numeric rate becomes 0 but keeps its place, since the position in the list
  // is the row number.
  EXPECT_EQ(ball::PumpkinWeights(table), (std::vector<int>{0, 4, 0}));
}

// The first flag turns row 6 to SkinPiece7, the second then turns that to Fireworks. Row 7 has no
// way back to row 6, and unknown rows give Fireworks.
TEST(PumpkinDraw, SkinRowsFallBackWhenSkinsAreOwned) {
  using R = ball::PumpkinReward;
  EXPECT_EQ(ball::RewardForRow(6, false, false), R::SkinPiece6);
  EXPECT_EQ(ball::RewardForRow(6, true, false), R::SkinPiece7);
  EXPECT_EQ(ball::RewardForRow(6, true, true), R::Fireworks);
  EXPECT_EQ(ball::RewardForRow(7, false, true), R::Fireworks);
  EXPECT_EQ(ball::RewardForRow(2, true, true), R::Boost);
  EXPECT_EQ(ball::RewardForRow(3, true, true), R::Flash);
  EXPECT_EQ(ball::RewardForRow(4, true, true), R::Stamina);
  for (int row : {1, 5, 8, 40}) EXPECT_EQ(ball::RewardForRow(row, false, false), R::Fireworks);
}

// The character of owned at index skinid is '1' for an owned skin, so only skin 0 is owned at
// first. Ids 25 and -1 lie outside its 20 characters.
class SkinUnlock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        skins.loadDataPublic("cell,skinid,open,level,dig,days,material,cash\n"
                             "1,0,1,0,0,0,0,0\n"
                             "2,1,1,10,0,0,0,0\n"
                             "3,2,1,0,50,0,0,0\n"
                             "4,3,1,0,0,0,9,0\n"
                             "5,4,1,0,0,0,0,0.99\n"
                             "6,25,1,1,0,0,0,0\n"
                             "7,-1,1,1,0,0,0,0\n"));
    pieces.fill(0);
  }
  CSV skins;
  std::string owned = "10000000000000000000";
  profile_codec::NumberList pieces{};
};

TEST_F(SkinUnlock, FirstMetConditionWinsAndBadIdsAreSkipped) {
  // Level 8 shows as 9, short of the 10 skin 1 needs. Skin 4 has only a cash price, and its zero
  // columns don't count as conditions met.
  EXPECT_EQ(ball::FindUnlockableSkin(skins, {owned, pieces, 8, 0}), -1);
  EXPECT_EQ(ball::FindUnlockableSkin(skins, {owned, pieces, 9, 0}), 1);  // shown level 10
  EXPECT_EQ(ball::FindUnlockableSkin(skins, {owned, pieces, 0, 50}), 2);
  pieces[3] = 9;
  EXPECT_EQ(ball::FindUnlockableSkin(skins, {owned, pieces, 0, 0}), 3);
  owned = "11111111111111111111";
  // Level 99 meets the condition of the rows with ids 25 and -1, so only skipping them gives -1
  // here.
  EXPECT_EQ(ball::FindUnlockableSkin(skins, {owned, pieces, 99, 999}), -1);
}

TEST_F(SkinUnlock, HintNamesTheNextSkinToEarn) {
  auto hint = ball::FindSkinHint(skins, {owned, pieces, 4, 0});
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->skinid, 1);
  // The hint counts from the level passed in: 10 - 4 = 6 remain, and the fill is 4 / 10.
  EXPECT_EQ(hint->remaining, 6);
  EXPECT_FLOAT_EQ(hint->fill, 0.4f);
  // With skins 0 to 3 owned, skin 4 is next, and its price is handed on as the table's text. Once
  // it is owned too, only the out-of-range ids are left and there is no hint.
  owned = "11110000000000000000";
  pieces[3] = 0;
  hint = ball::FindSkinHint(skins, {owned, pieces, 4, 0});
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->kind, ball::SkinHint::Kind::Cash);
  EXPECT_EQ(hint->cash, "0.99");
  owned = "11111000000000000000";
  EXPECT_FALSE(ball::FindSkinHint(skins, {owned, pieces, 4, 0}));
}

}  // namespace
