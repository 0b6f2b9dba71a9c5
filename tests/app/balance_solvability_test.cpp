// Every level of the shipped tables can be played down to its finish,
// judged from the geometry of the towers the game itself builds; a level
// with a layer that cannot be passed is caught and named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/level_solvability.h"
#include "data/game_config.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"
#include "scenes/game_scene.h"
#include "tower/layer_library.h"
#include "tower/ring_geometry.h"
#include "tower/tower_controller.h"

namespace {

using ringfall::app::BallMotion;
using ringfall::app::FindBlockedLayer;
using ringfall::app::LayerShape;
using ringfall::app::ShapeArc;

// The reference screen of the layout (1080 wide): the slower of the screens
// the game runs on, as the turn per frame falls with the width.
constexpr float kReferenceWidth = 1080.0f;

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(RINGFALL_TEST_DIR) + "/balance_fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tower scene on its own (no ball, no menu), a fresh profile per level.
class TowerSolvability : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Physics::ResetWorld();
    engine::Physics::Install();
    engine::Time::SetClock(&clock_);
    engine::Log::SetEchoEnabled(false);
    ASSERT_TRUE(engine::PlayerPrefs::Open(""));
    ringfall::profile::Current().RestoreDefaults();
    engine::Resources::ClearOverrides();
    GameConfig::ResetForTests();
    ringfall::tower::LayerLibrary::Reload();
    ringfall::scenes::ResetGameSceneSteps();
    ringfall::scenes::RemoveGameSceneStep("ball");
    ringfall::scenes::RegisterGameScene();
  }
  void TearDown() override {
    ringfall::profile::Current().hellStage = 0;
    ringfall::scenes::ResetGameSceneSteps();
    engine::Engine::Reset();
    engine::Physics::ResetWorld();
    engine::Templates::Clear();
    engine::SceneManager::ClearScenes();
    engine::Time::SetClock(nullptr);
    ringfall::profile::Current().RestoreDefaults();
    engine::PlayerPrefs::Close();
    engine::Resources::ClearOverrides();
    GameConfig::ResetForTests();
    ringfall::tower::LayerLibrary::Reload();
    engine::Log::SetEchoEnabled(true);
  }

  // Builds level `level` (zero-based) or hell stage `stage` as play starts
  // it and reports its first blocked layer: "" when the tower can be passed.
  std::string Check(int level, int stage = 0) {
    engine::PlayerPrefs::DeleteAll();
    ringfall::profile::Current().RestoreDefaults();
    engine::PlayerPrefs::SetInt("currentLevel", level);
    engine::Random::Seed(static_cast<unsigned long long>(1000 * stage + level + 1));
    if (!engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName)) return "scene not built";
    engine::Engine::Tick(1.0f / 64.0f);
    ringfall::tower::TowerController* base = ringfall::tower::TowerController::Instance();
    if (!base) return "no tower";
    ringfall::profile::Current().hellStage = stage;
    static_cast<ringfall::tower::LocalRoundHooks&>(base->hooks()).GamePlay();
    ringfall::profile::Current().hellStage = 0;
    const std::vector<LayerShape> shapes = ringfall::app::ShapesOf(*base);
    const auto blocked = FindBlockedLayer(shapes, ringfall::app::MotionFor(*base, kReferenceWidth),
                                          ringfall::tower::kBallAngle);
    if (!blocked) return "";
    return (stage > 0 ? "GradeSetHell.csv stage " + std::to_string(stage)
                      : "GradeSet.csv level " + std::to_string(level + 1)) +
           " layer " + std::to_string(blocked->layer) + ": " + blocked->reason;
  }

  engine::ManualClock clock_;
};

TEST_F(TowerSolvability, EveryLevelOfTheLevelTableCanBePassed) {
  const int rows = GameConfig::basedata().length;
  ASSERT_EQ(rows, GameConfig::kLevelRows);
  std::vector<std::string> blocked;
  for (int level = 0; level < rows; ++level) {
    const std::string why = Check(level);
    if (!why.empty()) blocked.push_back(why);
  }
  EXPECT_TRUE(blocked.empty()) << blocked.size() << " levels blocked, first: " << blocked.front();
}

TEST_F(TowerSolvability, EveryHellStageCanBePassed) {
  const int stages = GameConfig::helldata().length;
  ASSERT_GT(stages, 0);
  for (int stage = 1; stage <= stages; ++stage) EXPECT_EQ(Check(0, stage), "") << "stage " << stage;
}

TEST_F(TowerSolvability, UnpassableFixtureLevelsAreNamedWithTheirLayer) {
  // Patterns: one plain pattern (one gap) per pool; the hell pool also holds
  // "wall" (no gap, index 1) and "deadly_ring" (a slit too narrow for the
  // ball in deadly plates, index 2). The tables use them by hand-made
  // layouts; tools/check_solvability.py checks the same fixture and must
  // name the same layers (its expected lines are shared).
  for (const char* name :
       {"pools", "begin", "easy", "mid", "hard", "harder", "hell", "wall", "deadly_ring", "first", "finish"}) {
    const std::string file = std::string("Layers/") + name + (std::string(name) == "pools" ? ".csv" : ".txt");
    engine::Resources::Override(std::string("Layers/") + name, ReadFixture(file));
  }
  engine::Resources::Override("GradeSet", ReadFixture("GradeSet.csv"));
  engine::Resources::Override("GradeSetHell", ReadFixture("GradeSetHell.csv"));
  GameConfig::ResetForTests();
  ringfall::tower::LayerLibrary::Reload();
  ASSERT_EQ(ringfall::tower::LayerLibrary::Get().pool(ringfall::tower::PoolId::hell).size(), 3u);

  std::vector<std::string> blocked;
  for (int level = 0; level < 4; ++level) {
    if (std::string why = Check(level); !why.empty()) blocked.push_back(why);
  }
  for (int stage = 1; stage <= 2; ++stage) {
    if (std::string why = Check(0, stage); !why.empty()) blocked.push_back(why);
  }
  // Level 5 draws its patterns at random here; the Python check names it from the pools.
  std::vector<std::string> expected;
  std::istringstream lines(ReadFixture("expected_blocked.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.find("level 5 ") == std::string::npos) expected.push_back(line);
  }
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(blocked, expected);
}

// The check itself on hand-made towers, with the game's ball and a turn
// limit the case sets.
struct Case {
  const char* name;
  float degreesPerFrame;
  std::vector<LayerShape> tower;
  int blockedLayer;  // -1: passable
};

LayerShape Layer(float y, std::vector<ShapeArc> arcs) { return {y, std::move(arcs)}; }
const ShapeArc kFinish{0.0f, 360.0f, false};

TEST(LayerPassability, GapsTurnsAndDeadlyLandings) {
  // Layer 0: a 40-degree gap at 70..110 under the ball's start (90); the rest safe.
  const LayerShape top = Layer(0.0f, {{110.0f, 320.0f, false}});
  // Layer 1: a safe plate at 250..290 opposite the gap above, then a gap at
  // 290..320 (only reached from the plate), deadly everywhere else.
  const LayerShape farSafe = Layer(-15.0f, {{320.0f, 290.0f, true}, {250.0f, 40.0f, false}});
  // Layer 1 with a gap at 260..300 instead, otherwise deadly.
  const LayerShape farGap = Layer(-15.0f, {{300.0f, 320.0f, true}});
  const LayerShape finish = Layer(-30.0f, {kFinish});
  const std::vector<Case> cases = {
      {"a wide turn, fast enough", 30.0f, {top, farSafe, finish}, -1},
      {"the same turn, too slow", 3.0f, {top, farSafe, finish}, 1},
      {"no turn needed", 0.0f, {top, Layer(-15.0f, {{110.0f, 320.0f, false}}), finish}, -1},
      {"a gap but all plates deadly around the start", 0.0f, {top, farGap, finish}, 1},
      {"a gap the ball falls into when turning", 30.0f, {top, farGap, finish}, -1},
      {"a gap narrower than the ball", 30.0f, {Layer(0.0f, {{95.0f, 355.0f, false}}), finish}, 0},
      {"a start over a deadly plate", 30.0f, {Layer(0.0f, {{0.0f, 360.0f, true}}), finish}, 0},
      // A deadly arc between the start's plate and the gap is crossed by bouncing.
      {"bouncing across a deadly arc",
       30.0f,
       {Layer(0.0f, {{60.0f, 60.0f, false}, {120.0f, 40.0f, true}, {160.0f, 40.0f, false}, {240.0f, 180.0f, true}}),
        finish},
       -1},
      {"the same arc, no turn to cross it",
       0.5f,
       {Layer(0.0f, {{60.0f, 60.0f, false}, {120.0f, 40.0f, true}, {160.0f, 40.0f, false}, {240.0f, 180.0f, true}}),
        finish},
       0},
  };
  for (const Case& c : cases) {
    BallMotion motion;
    motion.degreesPerFrame = c.degreesPerFrame;
    const auto blocked = FindBlockedLayer(c.tower, motion, 90.0f);
    EXPECT_EQ(blocked ? blocked->layer : -1, c.blockedLayer) << c.name << (blocked ? ": " + blocked->reason : "");
  }
}

TEST(LayerPassability, TurnBudgetsFollowTheBallsFlight) {
  BallMotion m;
  m.degreesPerFrame = 1.0f;  // budgets read as frames
  const float bounce = ringfall::app::TurnDuringBounce(m);
  const float fall = ringfall::app::TurnDuringFall(m, 0.0f, -15.0f);
  const float longFall = ringfall::app::TurnDuringFall(m, 0.0f, -18.0f);
  const float drop = ringfall::app::TurnDuringFall(m, 0.0f, -15.0f, 15.0f);
  // A 60 up kick against gravity 150 stays up well over half a second.
  EXPECT_GT(bounce, 30.0f);
  EXPECT_LT(bounce, 60.0f);
  EXPECT_GT(fall, 0.0f);
  EXPECT_GT(longFall, fall);  // a deeper gap gives more time
  EXPECT_LT(drop, fall);      // a ball already falling fast gives less
  EXPECT_FLOAT_EQ(ringfall::app::TurnPerFrame(400.0f, 80.0f, 1080.0f), 400.0f * 80.0f / 1080.0f);
  EXPECT_EQ(ringfall::app::TurnPerFrame(400.0f, 80.0f, 0.0f), 0.0f);
}

}  // namespace
