// The tower a level builds, checked on the real game scene: layer counts per
// degree, turns, gaps, the finish, the pole and its cut, for the automatic
// and the manual layout and their damaged-row cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "scenes/game_scene.h"
#include "tower/layer_library.h"
#include "tower/level_rules.h"
#include "tower/mesh_clip_functions.h"
#include "tower_fixture.h"

namespace towertest {
namespace {

using engine::LogType;

// Every row: two degree-1 layers and one each of degrees 2 to 4 (five).
const char* kRow = "0,0,,2,1,1,1,0,0,0,0,0,0,0#0#0";
// Row 300 counts only three layers, so past level 300 the count is cut.
const char* kRow300 = "0,0,,1,1,1,0,0,0,0,0,0,0,0#0#0";

const char* PoolOfDegree(int d) {
  static const char* pools[] = {"", "begin", "easy", "mid", "hard", "harder", "hell", "hard", "hard", "hard", "hard"};
  return pools[d];
}

ringfall::tower::PoolId PoolIdOf(const std::string& name) {
  for (int p = 0; p < ringfall::tower::kPoolCount; ++p) {
    if (name == ringfall::tower::PoolName(static_cast<ringfall::tower::PoolId>(p)))
      return static_cast<ringfall::tower::PoolId>(p);
  }
  ADD_FAILURE() << "no pool " << name;
  return ringfall::tower::PoolId::begin;
}

class LevelBuildTest : public TowerTest {
 protected:
  // The degree of each generated layer, read from the pool its pattern came
  // from and the gap below it; checks the turns between layers on the way.
  std::vector<int> Degrees() {
    const std::vector<engine::GameObject*> layers = Generated();
    std::vector<int> out;
    for (size_t i = 0; i < layers.size(); ++i) {
      const float y = layers[i]->transform()->localPosition().y;
      const float below = base_->platforms[i + 2]->transform()->localPosition().y;
      const float gap = y - below;
      const std::string pool = PoolOf(*layers[i]);
      int degree = 0;
      for (int d = 1; d <= 6; ++d) {
        if (pool == PoolOfDegree(d) && std::fabs(ringfall::tower::Degree(d).gap - gap) < 1e-3f) degree = d;
      }
      EXPECT_NE(degree, 0) << "layer " << i + 1 << " pool " << pool << " gap " << gap;
      // The turn to the next layer lies in this degree's range, either way.
      const float turn = engine::Mathf::Repeat360(LayerAngle(*base_->platforms[i + 2]) - LayerAngle(*layers[i]));
      const ringfall::tower::DegreeInfo& info = ringfall::tower::Degree(degree);
      const bool inRange = (turn >= info.turnMin - 0.01f && turn <= info.turnMax + 0.01f) ||
                           (360.0f - turn >= info.turnMin - 0.01f && 360.0f - turn <= info.turnMax + 0.01f);
      if (i + 1 < layers.size()) {
        EXPECT_TRUE(inRange) << "layer " << i + 1 << " turns " << turn;
      }
      out.push_back(degree);
    }
    return out;
  }
  static std::map<int, int> Count(const std::vector<int>& degrees) {
    std::map<int, int> m;
    for (int d : degrees) ++m[d];
    return m;
  }
};

TEST_F(LevelBuildTest, AutomaticLayoutByLevel) {
  SetTable("GradeSet", LevelTable(kRow, {{300, kRow300}}));
  const struct {
    int level;
    std::map<int, int> perDegree;
  } cases[] = {
      {0, {{1, 2}, {2, 1}, {3, 1}, {4, 1}}},
      {51, {{1, 2}, {2, 1}, {3, 1}, {4, 1}}},             // (51 - 50) / 5 = 0
      {55, {{1, 2}, {2, 1}, {3, 1}, {4, 2}}},             // one extra hard layer
      {300, {{1, 2}, {2, 1}, {3, 1}, {4, 51}, {5, 15}}},  // 50 + 15 extra
      // Row 2 for the degrees, row 300 for the count: 3 + 65 = 68 of 70.
      {301, {{1, 2}, {2, 1}, {3, 1}, {4, 51}, {5, 13}}},
      // 50 + 30 + 20 extra; the count 3 + 100 cuts two of the hardest.
      {700, {{1, 2}, {2, 1}, {3, 1}, {4, 51}, {5, 30}, {6, 18}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Play(c.level);
    const std::vector<int> degrees = Degrees();
    EXPECT_EQ(Count(degrees), c.perDegree);
    // Easy degrees on top, harder ones below.
    EXPECT_TRUE(std::is_sorted(degrees.begin(), degrees.end()));
    // The top layer's gap starts at the scene's first offset; the finish is last.
    EXPECT_FLOAT_EQ(base_->platforms[1]->transform()->localPosition().y, -15.0f);
    EXPECT_EQ(ChildrenTagged(*base_->platforms.back(), "Finish").size(), 4u);
    EXPECT_TRUE(hooks().playing);
  }
}

TEST_F(LevelBuildTest, EasingMovesLayersOfEarlyLevelsAfterFailures) {
  // Bless count 2 as in the table's worked example; degrees 2, 1, 1, 1, 3.
  std::string variables = "name,value\n";
  for (int r = 1; r <= 26; ++r) variables += "v" + std::to_string(r) + "," + (r == 20 ? "2" : "0") + "\n";
  SetTable("variable", variables);
  SetTable("GradeSet", LevelTable("0,0,,2,1,1,1,3,0,0,0,0,0,0#0#0"));
  const struct {
    int level;
    int fails;
    std::map<int, int> perDegree;
  } cases[] = {
      {49, 4, {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 3}}},  // 4 - 2 * 2 = 0 rounds
      // Three rounds, each d = 10..3 moving one layer down, seeing earlier moves.
      {49, 7, {{1, 2}, {2, 4}, {3, 1}, {4, 1}, {5, 0}}},
      {50, 7, {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 3}}},  // never past level 49
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", fails " + std::to_string(c.fails));
    Home(c.level);
    engine::PlayerPrefs::SetInt("FailCount", c.fails);
    hooks().GamePlay();
    std::map<int, int> got = Count(Degrees());
    for (auto it = got.begin(); it != got.end();) it = it->second == 0 ? got.erase(it) : std::next(it);
    std::map<int, int> want = c.perDegree;
    for (auto it = want.begin(); it != want.end();) it = it->second == 0 ? want.erase(it) : std::next(it);
    EXPECT_EQ(got, want);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount", -1), 0) << "the builder resets the count it read";
  }
}

TEST_F(LevelBuildTest, ShippedBlessCountEasesAfterThreeDeathsInOneAttempt) {
  // FailCount holds the deaths of the last attempt (revived ones included);
  // with the shipped FailBlessCount of 1, three deaths give one round.
  SetTable("GradeSet", LevelTable("0,0,,1,1,1,1,0,0,0,0,0,0,0#0#0"));
  for (const auto& [fails, perDegree] : std::vector<std::pair<int, std::map<int, int>>>{
           {2, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}}, {3, {{1, 1}, {2, 2}, {3, 1}}}}) {
    Home(10);
    engine::PlayerPrefs::SetInt("FailCount", fails);
    hooks().GamePlay();
    EXPECT_EQ(Count(Degrees()), perDegree) << fails << " deaths";
  }
}

struct ManualCase {
  const char* text;
  std::vector<std::string> pools;  // pool of each layer
  std::vector<int> patterns;       // index in the pool
  std::vector<float> angles;
  std::vector<float> gaps;  // below each layer
  int errors;
  int warnings;
};

TEST_F(LevelBuildTest, ManualLayouts) {
  const ManualCase cases[] = {
      {"1:0:0#2:3:90#3:1:180", {"begin", "easy", "mid"}, {0, 3, 1}, {0, 90, 180}, {15, 15, 17.5f}, 0, 0},
      // Degrees clamp to 1..6 with a warning; angles are absolute, decimals allowed.
      {"0:2:10#-3:2:20.5#9:0:30", {"begin", "begin", "hell"}, {2, 2, 0}, {10, 20.5f, 30}, {15, 15, 18}, 0, 3},
      // A pattern index past the pool or below 0 uses pattern 0.
      {"2:99:0#2:-2:45#4:11:90", {"easy", "easy", "hard"}, {0, 0, 11}, {0, 45, 90}, {15, 15, 18}, 0, 1},
      // Entries without three fields repeat the previous layer; before any
      // valid one, pattern 1 of begin at angle 0 with degree 1's gap.
      {"x#3:2:60#5", {"begin", "mid", "mid"}, {1, 2, 2}, {0, 60, 60}, {15, 17.5f, 17.5f}, 2, 0},
      {"1:a:0#2:1:b#3:1:40", {"begin", "begin", "mid"}, {1, 1, 1}, {0, 0, 40}, {15, 15, 17.5f}, 2, 0},
  };
  for (const ManualCase& c : cases) {
    SCOPED_TRACE(c.text);
    SetTable("GradeSet", LevelTable(std::string("0,0,") + c.text + ",5,5,5,0,0,0,0,0,0,0,0#0#0"));
    log.Clear();
    Play(0);
    const std::vector<engine::GameObject*> layers = Generated();
    ASSERT_EQ(layers.size(), c.pools.size());
    const ringfall::tower::LayerLibrary& lib = ringfall::tower::LayerLibrary::Get();
    for (size_t i = 0; i < layers.size(); ++i) {
      EXPECT_EQ(PoolOf(*layers[i]), c.pools[i]) << i;
      const auto& pool = lib.pool(PoolIdOf(c.pools[i]));
      EXPECT_EQ(layers[i]->name(), pool[static_cast<size_t>(c.patterns[i])] + "(Clone)") << i;
      EXPECT_NEAR(engine::Mathf::DeltaAngle(c.angles[i], LayerAngle(*layers[i])), 0.0f, 1e-3f) << i;
      const float gap = layers[i]->transform()->localPosition().y -
                        base_->platforms[i + 2]->transform()->localPosition().y;
      EXPECT_FLOAT_EQ(gap, c.gaps[i]) << i;
    }
    EXPECT_EQ(log.Count(LogType::Error, "data error"), c.errors);
    EXPECT_EQ(log.Count(LogType::Warning, "GradeSet row 1"), c.warnings);
  }
}

TEST_F(LevelBuildTest, ShortManualTextFallsBackToTheAutomaticLayout) {
  SetTable("GradeSet", LevelTable("0,0,1:0:0#2:1:90,1,1,0,0,0,0,0,0,0,0,0#0#0"));
  Play(0);
  EXPECT_EQ(Count(Degrees()), (std::map<int, int>{{1, 1}, {2, 1}}));
  EXPECT_TRUE(log.Contains("fewer than three entries"));
}

TEST_F(LevelBuildTest, HellRowWithoutLayoutStacksNothingAtOneHeight) {
  SetTable("GradeSetHell", "stage,name,desc,manual,type,color,boost\n1,Broken,no layout,,0,1,0#0#0\n");
  Home(0);
  ringfall::profile::Current().hellStage = 1;
  hooks().GamePlay();
  const std::vector<engine::GameObject*> layers = Generated();
  ASSERT_EQ(layers.size(), 3u);
  for (size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(PoolOf(*layers[i]), "begin");
    EXPECT_FLOAT_EQ(layers[i]->transform()->localPosition().y, -15.0f - 15.0f * static_cast<float>(i));
  }
  EXPECT_FLOAT_EQ(base_->platforms.back()->transform()->localPosition().y, -60.0f);
  EXPECT_EQ(hooks().stageText, "Broken");
  EXPECT_EQ(hooks().playPanels, "HelInfoBox");
  EXPECT_GE(log.Count(LogType::Error, "data error"), 1);
}

TEST_F(LevelBuildTest, DamagedCountsBuildAValidTower) {
  // A negative count and an absurd one: clamped with a warning.
  SetTable("GradeSet", LevelTable("0,0,,-3,1,0,0,0,0,0,0,0,100000,0#0#0"));
  Play(0);
  const std::map<int, int> counts = Count(Degrees());
  EXPECT_EQ(counts.count(1), 0u);
  EXPECT_EQ(counts.at(2), 1);
  EXPECT_EQ(counts.at(4), ringfall::tower::kMaxLayersPerDegree);  // degree 9 draws from the hard pool
  EXPECT_GE(log.Count(LogType::Warning, "out of range"), 2);
}

TEST_F(LevelBuildTest, EmptyPoolUsesTheNextEasierOne) {
  // No mid patterns at all: degree-3 layers come from the easy pool, with a warning.
  engine::Resources::Override("Layers/pools", std::string("pool,pattern\n"
                                                          "begin,Layers/begin/00\n"
                                                          "easy,Layers/easy/04\n"
                                                          "hard,Layers/hard/00\n"));
  ringfall::tower::LayerLibrary::Reload();
  SetTable("GradeSet", LevelTable("0,0,,1,0,2,1,0,0,0,0,0,0,0#0#0"));
  Play(0);
  std::vector<std::string> pools;
  for (engine::GameObject* layer : Generated()) pools.push_back(PoolOf(*layer));
  EXPECT_EQ(pools, (std::vector<std::string>{"begin", "easy", "easy", "hard"}));
  // The first and the finish layer come from no pool, nor does a place past the tower.
  EXPECT_FALSE(base_->LayerPool(0));
  EXPECT_FALSE(base_->LayerPool(base_->platforms.size() - 1));
  EXPECT_FALSE(base_->LayerPool(base_->platforms.size()));
  // Each pool layer is a copy of one of the patterns of its pool.
  for (engine::GameObject* layer : Generated()) {
    std::string byName;
    for (int p = 0; p < ringfall::tower::kPoolCount; ++p) {
      for (const std::string& name :
           ringfall::tower::LayerLibrary::Get().pool(static_cast<ringfall::tower::PoolId>(p))) {
        if (layer->name() == name + "(Clone)")
          byName = ringfall::tower::PoolName(static_cast<ringfall::tower::PoolId>(p));
      }
    }
    EXPECT_EQ(PoolOf(*layer), byName) << layer->name();
  }
  // They keep their own degree's gap.
  EXPECT_FLOAT_EQ(Generated()[1]->transform()->localPosition().y - Generated()[2]->transform()->localPosition().y,
                  17.5f);
  EXPECT_GE(log.Count(LogType::Warning, "pattern pool mid is empty; using easy"), 2);
  engine::Resources::ClearOverrides();
  ringfall::tower::LayerLibrary::Reload();
}

TEST_F(LevelBuildTest, PoleReachesTheFinishAndIsCutThere) {
  // 18 layers of gap 15 and one of 17.5 below the start at -15: finish at -302.5.
  std::string manual;
  for (int i = 0; i < 18; ++i) manual += "1:0:0#";
  manual += "3:0:0";
  SetTable("GradeSet", LevelTable("0,0," + manual + ",0,0,0,0,0,0,0,0,0,0,0#0#0"));
  Play(0);
  ASSERT_FLOAT_EQ(base_->platforms.back()->transform()->localPosition().y, -302.5f);
  const auto& pole = base_->poleSegments();
  ASSERT_EQ(pole.size(), 26u);  // n = 21: 26 segments from 60 down to -315
  for (size_t i = 0; i < pole.size(); ++i) {
    EXPECT_FLOAT_EQ(pole[i]->transform()->localPosition().y, 60.0f - 15.0f * static_cast<float>(i));
  }
  ringfall::tower::MeshClipFunctions* clip = pole.back()->GetComponent<ringfall::tower::MeshClipFunctions>();
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->_CutPlane);
  EXPECT_FLOAT_EQ(clip->_CutPlane->Y, -302.5f);
  for (size_t i = 0; i + 1 < pole.size(); ++i)
    EXPECT_EQ(pole[i]->GetComponent<ringfall::tower::MeshClipFunctions>(), nullptr);

  // The next frame cuts the last segment only: it now starts 12.5 above its
  // origin, the others keep the shared whole mesh.
  Frames(1);
  EXPECT_FALSE(clip->_CutPlane);
  const auto* cut = pole.back()->GetComponent<engine::MeshRenderer>();
  const auto* whole = pole.front()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(cut->mesh(), whole->mesh());
  const engine::Mesh& mesh = cut->mesh()->mesh();
  EXPECT_TRUE(mesh.IsValid());
  float lowest = 1e9f;
  for (const engine::Vector3& p : mesh.positions) lowest = std::min(lowest, p.y);
  EXPECT_NEAR(lowest, 12.5f, 1e-4f);
  EXPECT_NEAR(whole->mesh()->mesh().bounds.min().y, 0.0f, 1e-4f);
  // The cut is closed: triangles lie in the cut plane, facing down.
  int capTriangles = 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const engine::Vector3& a = mesh.positions[mesh.indices[t]];
    const engine::Vector3& b = mesh.positions[mesh.indices[t + 1]];
    const engine::Vector3& c = mesh.positions[mesh.indices[t + 2]];
    const bool inPlane = std::fabs(a.y - 12.5f) < 1e-4f && std::fabs(b.y - 12.5f) < 1e-4f &&
                         std::fabs(c.y - 12.5f) < 1e-4f;
    if (inPlane && engine::Vector3::Cross(b - a, c - a).y < 0.0f) ++capTriangles;
  }
  EXPECT_GE(capTriangles, 1);
}

TEST_F(LevelBuildTest, PoleSegmentCountFollowsTheFinishHeight) {
  const struct {
    const char* manual;
    float finish;
    size_t segments;
  } cases[] = {
      {"1:0:0#1:0:0#1:0:0", -60.0f, 9},         // n = 4 exactly: the cut is at the last segment's foot
      {"3:0:0#3:0:0#3:0:0", -67.5f, 10},        // n = 5
      {"6:0:0#6:0:0#6:0:0#6:0:0", -87.0f, 11},  // n = 6
  };
  for (const auto& c : cases) {
    SetTable("GradeSet", LevelTable(std::string("0,0,") + c.manual + ",0,0,0,0,0,0,0,0,0,0,0#0#0"));
    Play(0);
    EXPECT_FLOAT_EQ(base_->platforms.back()->transform()->localPosition().y, c.finish);
    EXPECT_EQ(base_->poleSegments().size(), c.segments) << c.manual;
    EXPECT_FLOAT_EQ(base_->poleClipHeight(), c.finish);
  }
}

TEST_F(LevelBuildTest, StartGameResetsTheRoundCountersAndStartsTheBall) {
  Home(3);
  for (const char* key :
       {"FailCount", "ReviveCount", "BoostCount", "FlashCount", "ReviveUseCount", "ADReviveUseCount"}) {
    engine::PlayerPrefs::SetInt(key, 5);
  }
  ringfall::profile::Current().forceCount = 4;
  hooks().SetActive(false);
  hooks().GamePlay();
  for (const char* key :
       {"FailCount", "ReviveCount", "BoostCount", "FlashCount", "ReviveUseCount", "ADReviveUseCount"}) {
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(ringfall::profile::Current().forceCount, 0);
  EXPECT_EQ(hooks().startUpRequests, 1);
  EXPECT_EQ(hooks().roundStarts, 1);
  EXPECT_EQ(hooks().frontEffects, 1);
  EXPECT_TRUE(hooks().isActive());
  EXPECT_EQ(hooks().playPanels, "InfoBox");
  // First play: the swipe hint shows.
  EXPECT_TRUE(base_->m_Beginer_RightLeft->activeSelf());
}

TEST_F(LevelBuildTest, NextLevelStartsAtOnceAfterAWin) {
  engine::PlayerPrefs::SetInt("currentLevel", 2);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  base_ = ringfall::tower::TowerController::Instance();
  hooks().next = true;
  Frames(1);
  EXPECT_FALSE(hooks().go2Next());
  EXPECT_TRUE(hooks().cameraFollowing);
  EXPECT_EQ(hooks().gamePlays, 1);
  EXPECT_GT(base_->platforms.size(), 2u);
}

TEST_F(LevelBuildTest, ShippedTablesBuildEveryLevel) {
  // Every row of the shipped table, through the real scene.
  for (int level : [] {
         std::vector<int> levels;
         for (int l = 0; l < 300; ++l) levels.push_back(l);
         levels.insert(levels.end(), {301, 350, 555, 699});
         return levels;
       }()) {
    Play(level);
    ASSERT_GE(base_->platforms.size(), 3u) << level;
    EXPECT_EQ(ChildrenTagged(*base_->platforms.back(), "Finish").size(), 4u);
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace
}  // namespace towertest
