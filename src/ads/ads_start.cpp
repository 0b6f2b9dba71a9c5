/*
 * Registers hooks that do their work later: one lets the configuration owner start the ad manager,
 * and a scene step wires up each game scene. That step gives the ball and the menu the same
 * RoundAds object.
 */
#include "ads/ads_start.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/puzzle_ad_manager.h"
#include "ads/round_ads.h"
#include "ads/round_freeze.h"
#include "ball/mc.h"
#include "config/config_consumers.h"
#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "redpacket/red_packet_start.h"
#include "tower/game_scene.h"
#include "ui/menu_controller.h"

namespace OrvoGames::ad {

void ConnectAdsToConfig() {
  ::Config::ConfigConsumers::Get().initAds = [](const std::vector<AdConfig>& adConfigs,
                                                std::shared_ptr<const OrvoGames::Config::IGameConfig> config) {
    // Looked up when the configuration arrives, so the manager need not exist yet when the hook is
    // set.
    AdManager* manager = AdManager::Instance();
    if (!manager) {
      engine::Log::Error("ConnectAdsToConfig: no ad manager; ads stay off");
      return;
    }
    manager->InitAd(adConfigs, std::move(config));
  };
}

void InstallAds() {
  ConnectAdsToConfig();
  orvo::InstallRedPacketHooks(&PuzzleADManager::RedPacketListener());
  // After the ball and the menu steps: both get the same ad calls.
  tower::AddGameSceneStep("ads", [](tower::GameScene& scene) {
    // Without a ball the menu gets no ads either.
    if (!scene.ball) return;
    const engine::Ref<mc> ball(scene.ball);
    // The lambda keeps a Ref and tests it on each call, so a destroyed ball yields a null slot.
    auto ads = std::make_shared<RoundAds>([ball]() -> engine::GameObject* {
      return ball ? ball->screens.finishAdSlot.get() : nullptr;
    });
    scene.ball->ads = ads;
    if (UI* menu = engine::Scene::FindObjectOfType<UI>(true)) {
      menu->ads = ads;
      // The round stands still while a full-screen ad covers it.
      RoundFreeze::Connect(*menu);
    }
  });
}

}  // namespace OrvoGames::ad
