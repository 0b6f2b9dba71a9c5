// Level pickups: which layers get a boost, a flash or pumpkins, where on the
// layer they sit, and that they land on the ring the ball travels over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "tower/pickup_placement.h"
#include "tower/ring_geometry.h"
#include "tower_fixture.h"

namespace towertest {
namespace {

// 15 generated layers: 17 entries with the first layer and the finish.
const char* kTall = "0,0,,5,5,5,0,0,0,0,0,0,0,0#0#0";

class PickupTest : public TowerTest {
 protected:
  struct Placed {
    int layer;
    engine::GameObject* pickup;
  };
  std::vector<Placed> Pickups(const std::string& tag) const {
    std::vector<Placed> out;
    for (size_t i = 0; i < base_->platforms.size(); ++i) {
      for (engine::GameObject* p : ChildrenTagged(*base_->platforms[i], tag)) out.push_back({static_cast<int>(i), p});
    }
    return out;
  }
  // Every pickup sits 8 from the tower's axis, 5 above its layer: on the
  // ring the ball travels over.
  void ExpectOnBallRing(const std::vector<Placed>& placed) const {
    for (const Placed& p : placed) {
      const engine::Vector3 w = p.pickup->transform()->position();
      const float r = std::hypot(w.x - ringfall::tower::kTowerAxis.x, w.z - ringfall::tower::kTowerAxis.z);
      EXPECT_NEAR(r, ringfall::tower::kBallPathRadius, 1e-3f);
      EXPECT_NEAR(w.y, base_->platforms[static_cast<size_t>(p.layer)]->transform()->position().y + 5.0f, 1e-3f);
    }
  }
};

TEST_F(PickupTest, BallRingMatchesThePlacementFormula) {
  // With the ball at (0, -4) and the axis at (0, 4), the formula's circle is the ball's ring.
  for (float a = 0.0f; a < 360.0f; a += 15.0f) {
    const engine::Vector3 p = ringfall::tower::PickupPosition(a, 0.0f, ringfall::tower::kBallX,
                                                              ringfall::tower::kBallZ);
    EXPECT_NEAR(std::hypot(p.x - ringfall::tower::kTowerAxis.x, p.z - ringfall::tower::kTowerAxis.z),
                ringfall::tower::kBallPathRadius, 1e-4f);
  }
  const engine::Vector3 front = ringfall::tower::FrontBoostPosition(10.0f, ringfall::tower::kBallX,
                                                                    ringfall::tower::kBallZ);
  EXPECT_NEAR(front.x, -3.4969e-7f, 1e-11f);  // cos 90 in single precision, not 0
  EXPECT_FLOAT_EQ(front.y, 15.0f);
  EXPECT_FLOAT_EQ(front.z, ringfall::tower::kBallZ);  // right where the ball is
}

TEST_F(PickupTest, LevelBoostByLevel) {
  SetTable("GradeSet", LevelTable(kTall));
  for (int level : {3, 4, 6, 8, 9, 20}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Play(level);
    const std::vector<Placed> boosts = Pickups("Boost");
    const int n = static_cast<int>(base_->platforms.size());
    if (level <= 3) {
      EXPECT_TRUE(boosts.empty());
      continue;
    }
    ASSERT_EQ(boosts.size(), 1u);
    if (level <= 8) {
      // In front of the ball on layer L - 3.
      EXPECT_EQ(boosts[0].layer, level - 3);
      const engine::Vector3 w = boosts[0].pickup->transform()->position();
      EXPECT_NEAR(w.x, ringfall::tower::kBallX, 1e-5f);
      EXPECT_NEAR(w.z, ringfall::tower::kBallZ, 1e-5f);
    } else {
      EXPECT_GE(boosts[0].layer, 6);
      EXPECT_LE(boosts[0].layer, n - 7);
    }
    ExpectOnBallRing(boosts);
    // The trigger child carries the tag the ball's pickup handler reads.
    ASSERT_EQ(boosts[0].pickup->transform()->childCount(), 1);
    EXPECT_EQ(boosts[0].pickup->transform()->GetChild(0)->gameObject()->tag(), "Boost");
  }
}

TEST_F(PickupTest, FlashFromLevel48) {
  SetTable("GradeSet", LevelTable(kTall));
  Play(47);
  EXPECT_TRUE(Pickups("Flash").empty());
  Play(48);
  const std::vector<Placed> flashes = Pickups("Flash");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_GE(flashes[0].layer, 6);
  EXPECT_LE(flashes[0].layer, static_cast<int>(base_->platforms.size()) - 7);
  ExpectOnBallRing(flashes);
}

TEST_F(PickupTest, ShortTowerGetsNoRandomLayerPickups) {
  // 10 entries: the range 6 to n - 7 is empty.
  SetTable("GradeSet", LevelTable("0,0,,4,4,0,0,0,0,0,0,0,0,0#0#0"));
  Play(48);
  ASSERT_EQ(base_->platforms.size(), 10u);
  EXPECT_TRUE(Pickups("Boost").empty());
  EXPECT_TRUE(Pickups("Flash").empty());
  EXPECT_TRUE(log.Contains("too short for the level boost"));
}

TEST_F(PickupTest, PumpkinsOnPumpkinLevelsWhileTheSkinsAreMissing) {
  SetTable("GradeSet", LevelTable(kTall));
  const struct {
    int level;
    const char* skins;
    int collected;
    size_t pumpkins;
  } cases[] = {
      {4, "10000000000000000000", 1, 2},   // PumpinBoxCount 3, one already found
      {9, "10000010000000000000", 0, 3},   // skin 6 owned, skin 7 not
      {14, "10000011000000000000", 0, 0},  // both owned
      {13, "10000000000000000000", 0, 0},  // not a pumpkin level
      {19, "10000000000000000000", 5, 0},  // more found than the box holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Home(c.level);
    ringfall::profile::Current().ownedSkins = c.skins;
    engine::PlayerPrefs::SetInt("GotPumpinCount", c.collected);
    hooks().GamePlay();
    const std::vector<Placed> pumpkins = Pickups("pumpin");
    EXPECT_EQ(pumpkins.size(), c.pumpkins);
    for (const Placed& p : pumpkins) {
      EXPECT_GE(p.layer, 2);
      EXPECT_LE(p.layer, static_cast<int>(base_->platforms.size()) - 3);
    }
    ExpectOnBallRing(pumpkins);
  }
}

TEST_F(PickupTest, RowBoostsFromTheBoostText) {
  const struct {
    const char* boost;
    size_t count;
    bool error;
  } cases[] = {{"0#0#2", 2, false}, {"5", 0, false}, {"", 0, false}, {"0#0#x", 0, true}, {"0#0#-4", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("boost \"") + c.boost + "\"");
    SetTable("GradeSet", LevelTable(std::string("0,0,,5,5,5,0,0,0,0,0,0,0,") + c.boost));
    log.Clear();
    Play(1);  // no level pickups below level 4
    const std::vector<Placed> boosts = Pickups("Boost");
    EXPECT_EQ(boosts.size(), c.count);
    const int n = static_cast<int>(base_->platforms.size());
    for (const Placed& b : boosts) {
      EXPECT_GE(b.layer, n * 5 / 100);
      EXPECT_LE(b.layer, n * 85 / 100 - 1);
    }
    ExpectOnBallRing(boosts);
    EXPECT_EQ(log.Contains("boost count"), c.error);
  }
}

TEST_F(PickupTest, HellStagesGetRowBoostsOnly) {
  SetTable("GradeSetHell",
           "stage,name,desc,manual,type,color,boost\n"
           "1,S,d,1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0,0,1,0#0#1\n");
  Home(49);
  ringfall::profile::Current().hellStage = 1;
  hooks().GamePlay();
  EXPECT_EQ(Pickups("Boost").size(), 1u);
  EXPECT_TRUE(Pickups("Flash").empty());
  EXPECT_TRUE(Pickups("pumpin").empty());
}

}  // namespace
}  // namespace towertest
