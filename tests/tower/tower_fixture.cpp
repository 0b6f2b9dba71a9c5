/*
 * Gives every tower test a fresh engine and drives the real game scene by hand, frame by frame.
 * SetUp clears the global state that tests share and registers the scene without its ball step;
 * TearDown undoes this. In between, a test replaces tables, then loads a level with Home or also
 * starts the round with Play, and inspects the layers through the helpers at the end. Those
 * helpers read base_, so a level must be loaded first.
 */
#include "tower_fixture.h"

#include <cmath>
#include <optional>

#include "ball/perf_marks.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "profile/profile.h"
#include "round/round_services.h"
#include "scenes/game_scene.h"
#include "tower/layer_library.h"

using ball::PerfMarks;

namespace towertest {

void TowerTest::SetUp() {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Physics::Install();
  engine::EventSystem::InstallInputStage();
  engine::Input::Reset();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(1);
  engine::Log::SetEchoEnabled(false);
  engine::Device::SetScreenSize(1080, 1920);
  ASSERT_TRUE(engine::PlayerPrefs::Open(""));
  engine::PlayerPrefs::DeleteAll();
  ringfall::profile::Current().RestoreDefaults();
  engine::Resources::ClearOverrides();
  GameConfig::ResetForTests();
  ringfall::tower::LayerLibrary::Reload();
  // The tower on its own: the round state lives in LocalRoundHooks.
  ringfall::scenes::ResetGameSceneSteps();
  // Has to follow the reset of the steps, which would otherwise undo the removal.
  ringfall::scenes::RemoveGameSceneStep("ball");
  ringfall::scenes::RegisterGameScene();
}

void TowerTest::TearDown() {
  ringfall::scenes::ResetGameSceneSteps();
  // A test's hooks may capture its local variables by reference, so they must not outlive it.
  PerfMarks::start = nullptr;
  PerfMarks::end = nullptr;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Templates::Clear();
  engine::SceneManager::ClearScenes();
  engine::Input::Reset();
  engine::Time::SetClock(nullptr);
  ringfall::profile::Current().RestoreDefaults();
  engine::PlayerPrefs::Close();
  engine::Resources::ClearOverrides();
  GameConfig::ResetForTests();
  engine::Log::SetEchoEnabled(true);
}

void TowerTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine::Engine::Tick(dt);
}

void TowerTest::SetTable(const std::string& name, const std::string& csv) {
  engine::Resources::Override(name, csv);
  // Drops the configuration already read, so the next lookup sees the new text.
  GameConfig::ResetForTests();
}

std::string TowerTest::LevelTable(const std::string& defaultCells,
                                  const std::vector<std::pair<int, std::string>>& rows) {
  std::string csv =
      "level,type,color,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,boost\n";
  for (int r = 1; r <= 300; ++r) {
    std::string cells = defaultCells;
    for (const auto& [row, text] : rows) {
      // There is no break, so the last entry for a row wins; rows outside 1 to 300 are ignored.
      if (row == r) cells = text;
    }
    csv += std::to_string(r) + "," + cells + "\n";
  }
  return csv;
}

ringfall::tower::TowerController* TowerTest::Home(int level) {
  // Stored before the load so that the scene starts on this level.
  engine::PlayerPrefs::SetInt("currentLevel", level);
  EXPECT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  base_ = ringfall::tower::TowerController::Instance();
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_NE(base_, nullptr);
  Frames(1);
  return base_;
}

ringfall::tower::TowerController* TowerTest::Play(int level) {
  Home(level);
  hooks().GamePlay();
  return base_;
}

std::vector<engine::GameObject*> TowerTest::Generated() const {
  std::vector<engine::GameObject*> out;
  // Leaves out the first and last platforms. Writing i + 1 < size avoids the unsigned wrap of size
  // - 1 on an empty list.
  for (size_t i = 1; i + 1 < base_->platforms.size(); ++i) out.push_back(base_->platforms[i].get());
  return out;
}

std::string TowerTest::PoolOf(const engine::GameObject& layer) const {
  for (size_t i = 0; i < base_->platforms.size(); ++i) {
    if (base_->platforms[i].get() != &layer) continue;
    const std::optional<ringfall::tower::PoolId> pool = base_->LayerPool(i);
    return pool ? ringfall::tower::PoolName(*pool) : "";
  }
  return "";
}

float TowerTest::LayerAngle(const engine::GameObject& layer) {
  // The layer turns about y only; recover the signed angle from its rotation.
  const engine::Quaternion q = layer.transform()->localRotation();
  // For 90 degrees y and w are both 0.707, so atan2 gives 45 and doubling restores 90.
  return 2.0f * std::atan2(q.y, q.w) * 180.0f / 3.14159265f;
}

std::vector<engine::GameObject*> TowerTest::ChildrenTagged(const engine::GameObject& layer, const std::string& tag) {
  std::vector<engine::GameObject*> out;
  engine::Transform* t = layer.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* c = t->GetChild(i)->gameObject();
    // Looks at direct children only, and skips hidden ones and those already marked for
    // destruction but still attached.
    if (c->CompareTag(tag) && c->activeSelf() && !c->isDestroying()) out.push_back(c);
  }
  return out;
}

}  // namespace towertest
