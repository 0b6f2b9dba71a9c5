/*
 * Connects the ad manager to the round, the menus and the cash-reward client. InstallAds sets the
 * config hook that starts the manager, hands the reward listener to the red-packet hooks and adds
 * a game-scene step that gives the ball and the menu one shared ad object. The banner, the
 * listener and the config hook look up the manager, prompt or client when they are called, so none
 * of these has to exist at install time.
 */
#include "scenes/ads_wiring.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/rewarded_ad_prompt.h"
#include "ads/round_ads.h"
#include "ads/round_freeze.h"
#include "cash_rewards/red_packet_listener.h"
#include "cash_rewards/red_packet_manager.h"
#include "config/config_consumers.h"
#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "menus/menu_ads.h"
#include "menus/menu_router.h"
#include "menus/tip_bubble.h"
#include "round/ball_controller.h"
#include "round/round_services.h"
#include "scenes/cash_rewards_wiring.h"
#include "scenes/game_scene.h"

namespace ringfall::scenes {
namespace {

using ringfall::ads::AdManager;
using ringfall::ads::AdShown;
using ringfall::ads::RewardedAdPrompt;
using ringfall::ads::RoundAds;
using ringfall::ads::RoundFreeze;
using ringfall::round::BallController;
using ringfall::round::IRoundAds;

// A prompt that found no ad answers with the tip; the menus show it.
void ShowTipIfNoAd(const AdShown& shown) {
  if (!shown) ringfall::menus::ShowTip(shown.error());
}

// The menus' banner through the ad manager.
class AdManagerBanner final : public ringfall::menus::MenuBanner {
 public:
  void Show() override {
    // Without a manager the banner call does nothing.
    if (AdManager::IsInstantiated()) AdManager::Instance()->ShowBanner();
  }
  void Hide() override {
    if (AdManager::IsInstantiated()) AdManager::Instance()->HideBanner();
  }
};

// The ball's and the menu's ad calls.
class RoundAdsForBall final : public IRoundAds {
 public:
  explicit RoundAdsForBall(std::function<engine::GameObject*()> adArea) : ads_(std::move(adArea)) {}
  void ShowInterstitial(const std::string& position) override { ads_.ShowInterstitial(position); }
  void ShowNative(const std::string& position) override { ads_.ShowNative(position); }
  void HideNative() override { ads_.HideNative(); }
  void ShowRewardVideo(const std::string& position, std::function<void()> rewarded) override {
    // The two outcomes travel separately: the returned result only decides whether a tip is shown,
    // while the reward itself comes through `rewarded`.
    ShowTipIfNoAd(ads_.ShowRewardVideo(position, std::move(rewarded)));
  }

 private:
  RoundAds ads_;
};

// Lasts the run and passes each call to the live prompt (made when there is
// none).
class PromptCashRewardListener final : public ringfall::cash_rewards::RedPacketListener {
 public:
  void onOpen() override {
    RewardedAdPrompt* prompt = RewardedAdPrompt::GetOrCreate();
    if (!prompt) return;
    ringfall::cash_rewards::RedPacketManager* client = ringfall::cash_rewards::RedPacketManager::Instance();
    // Without a client the prompt is still asked, with 0 as the player's money. The callback looks
    // the client up again instead of capturing it, because it may run after this client has gone;
    // in that case the packet stays unopened and a warning is logged.
    ShowTipIfNoAd(prompt->OnCashRewardOpen(
        {client ? client->GetPlayerMoney() : 0.0f, [] {
           if (ringfall::cash_rewards::RedPacketManager* live = ringfall::cash_rewards::RedPacketManager::Instance()) {
             live->OpenRedPacket();
           } else {
             engine::Log::Warning("RewardedAdPrompt: no red-packet client to open the packet");
           }
         }}));
  }
  void onInitSuccess() override {}
};

}  // namespace

ringfall::cash_rewards::RedPacketListener& CashRewardAdListener() {
  // Built on first use and kept until the program ends, so the pointer InstallAds passes to the
  // hooks stays valid from scene to scene.
  static PromptCashRewardListener listener;
  return listener;
}

void ConnectAdsToConfig() {
  ::Config::ConfigConsumers::Get().initAds = [](const std::vector<OrvoGames::Config::AdConfig>& adConfigs,
                                                std::shared_ptr<const OrvoGames::Config::IGameConfig> config) {
    // Looked up when the config calls the hook, not when the hook is set. With no manager the
    // configs are dropped and the error is logged.
    AdManager* manager = AdManager::Instance();
    if (!manager) {
      engine::Log::Error("ConnectAdsToConfig: no ad manager; ads stay off");
      return;
    }
    manager->InitAd(adConfigs, std::move(config));
  };
}

void InstallAds() {
  // The hook has to be in place before the config calls initAds, or that call would not reach the
  // ad manager.
  ConnectAdsToConfig();
  InstallRedPacketHooks(&CashRewardAdListener());
  // After the ball and the menu steps: both get the same ad calls.
  AddGameSceneStep("ads", [](GameScene& scene) {
    // Without a ball nothing is connected, not even the menu's banner. Without a menu the ball
    // still gets its ads, but no banner or freeze is set up.
    if (!scene.ball) return;
    const engine::Ref<BallController> ball(scene.ball);
    // The menu shares ownership of this object, so it can outlive the ball. The slot is therefore
    // fetched through a Ref on each request, and a ball that has gone gives null instead of a
    // dangling pointer.
    auto ads = std::make_shared<RoundAdsForBall>(
        [ball]() -> engine::GameObject* { return ball ? ball->screens.finishAdSlot.get() : nullptr; });
    scene.ball->ads = ads;
    if (ringfall::menus::MenuRouter* menu = scene.menu) {
      menu->ads = ads;
      menu->banner = std::make_shared<AdManagerBanner>();
      // The round stands still while a full-screen ad covers it.
      RoundFreeze::Connect(*menu->gameObject(), &menu->paused);
    }
  });
}

}  // namespace ringfall::scenes
