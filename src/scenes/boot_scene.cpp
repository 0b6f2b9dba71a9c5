#include "scenes/boot_scene.h"

#include <cstdio>
#include <memory>

#include "data/game_config.h"
#include "engine/engine.h"
#include "profile/profile.h"
#include "round/ball_controller.h"
#include "scenes/cash_rewards_wiring.h"
#include "scenes/game_scene.h"
#include "tower/tower_scene.h"

namespace ringfall::scenes {
namespace {

// Loads the profile and touches every packaged table, as the game scene's
// controllers do when they start.
class BootLoader : public engine::Component {
 public:
  void Awake() override {
    ringfall::profile::Current().ApplyResetOnce();
    ringfall::profile::Current().Load();
    ringfall::profile::Current().LoadSkins();
    const int tables[] = {GameConfig::vardata().getCount(), GameConfig::basedata().getCount(),
                          GameConfig::helldata().getCount(), GameConfig::skindata().getCount(),
                          GameConfig::pumpindata().getCount()};
    int rows = 0;
    for (int count : tables) rows += count > 0 ? count - 1 : 0;
    engine::Log::Info("[Boot] profile loaded, " + std::to_string(rows) + " table rows read");
  }
};

}  // namespace

void RegisterBootScene() {
  engine::SceneManager::RegisterScene(kBootSceneName, [] {
    engine::GameObject* root = engine::GameObject::Create("Boot");
    root->AddComponent<BootLoader>();
  });
  // The game scene (the tower's steps, then the ball's); the home screen's
  // start button starts play as the menu's tap does, and long falls ask the
  // red-packet client for a packet.
  RegisterGameScene();
  AddGameSceneStep("ball start", [](GameScene& scene) {
    if (!scene.ball) return;
    scene.ball->startRound = [] { ringfall::tower::StartPlay(); };
    scene.ball->cash = std::make_shared<RedPacketCashCheck>();
  });
}

std::string DescribeProfile() {
  char line[256];
  std::snprintf(line, sizeof line,
                "level %d (type %d), coins %d, diamonds %d, crowns %d, stamina %d, revive money %d, hell tickets %d",
                ringfall::profile::Current().level + 1, ringfall::profile::Current().levelType,
                ringfall::profile::Current().coins, ringfall::profile::Current().diamonds,
                ringfall::profile::Current().crowns, ringfall::profile::Current().stamina,
                ringfall::profile::Current().reviveMoney, ringfall::profile::Current().hellTickets);
  return line;
}

}  // namespace ringfall::scenes
