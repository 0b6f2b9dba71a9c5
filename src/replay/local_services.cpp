/*
 * Cuts a run off from remote configuration, ads and the cash-reward client by replacing the hooks
 * they start from. UseLocalServicesOnly sets a process-wide flag, installs a fetch that fails at
 * once, clears two start hooks and adds a scene step; nothing here undoes any of it.
 */
#include "replay/local_services.h"

#include <memory>
#include <string>

#include "config/config_consumers.h"
#include "config/config_fetch.h"
#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "menus/menu_router.h"
#include "round/ball_controller.h"
#include "round/round_services.h"
#include "scenes/game_scene.h"

using ringfall::round::IRoundAds;

namespace replay {
namespace {
bool g_local = false;
}  // namespace

bool LocalServicesOnly() { return g_local; }

bool ConfigurationLoaded() {
  return OrvoGames::Config::ConfigManager<::Config::OrVoGameConfig>::Instance().configLoaded();
}

void StartServicesBeforeScene() { engine::World::RunStarts(); }

void UseLocalConfiguration(const char* reason) {
  using Manager = OrvoGames::Config::ConfigManager<::Config::OrVoGameConfig>;
  const std::string error = std::string("offline (") + reason + ")";
  // The reply is completed before it is returned, so its receiver has no other thread to wait for.
  // The error text is captured by copy because the fetch stays installed after this call, when the
  // text behind `reason` may be gone.
  Manager::Instance().SetFetch([error](const std::string&) {
    auto pending = std::make_shared<OrvoGames::Config::PendingConfigReply>();
    OrvoGames::Config::ConfigReply reply;
    reply.body = tl::make_unexpected(error);
    reply.onPurpose = true;
    pending->Complete(std::move(reply));
    return pending;
  });
}

void UseLocalServicesOnly(const char* reason) {
  g_local = true;
  UseLocalConfiguration(reason);
  Config::ConfigConsumers& consumers = Config::ConfigConsumers::Get();
  consumers.initAds = nullptr;
  consumers.startRedPacket = nullptr;
  ringfall::scenes::AddGameSceneStep(kNoAdsStep, [](ringfall::scenes::GameScene& scene) {
    if (scene.ball) scene.ball->ads = std::make_shared<IRoundAds>();
    if (ringfall::menus::MenuRouter* menu = engine::Scene::FindObjectOfType<ringfall::menus::MenuRouter>(true))
      menu->ads = std::make_shared<IRoundAds>();
  });
}

}  // namespace replay
