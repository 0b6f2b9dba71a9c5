#pragma once
// AdManager: the one entry point through which the game asks for ads. Built
// from the configuration's ad settings by InitAd, it keeps rewarded videos
// and interstitials preloaded on the configured period, answers whether an
// ad can be shown now (tracking the answers), shows full-screen ads for a
// named position and shows or hides the banner. A persistent single instance.
//
// The menu controller learns when a full-screen ad opens and ends through
// SetFullScreenObserver (to freeze the round while it is up).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_show_session.h"
#include "ads/listener_scope.h"
#include "ads/mediation_ad_adapter.h"
#include "config/i_game_config.h"
#include "engine/task/task.h"
#include "platform/singleton_component.h"

namespace OrvoGames::ad {

struct FullScreenAdObserver {
  std::function<void(AdKind kind, const std::string& position)> opened;
  std::function<void(AdKind kind, const std::string& position, AdShowEnd end)> ended;
};

class AdManager : public OrvoGames::Singleton::SingletonComponent<AdManager> {
 public:
  static constexpr const char* TypeName() { return "AdManager"; }
  static constexpr const char* kInterstitialShowCountKey = "InterstitialShowCount";
  static constexpr const char* kRewardShowCountKey = "RewardShowCount";

  // Builds the adapter from the first ad settings that name it (others are
  // logged and skipped) and starts preloading. A second call keeps the ads
  // and the preloads already running (logged).
  void InitAd(const std::vector<AdConfig>& adConfigs, std::shared_ptr<const OrvoGames::Config::IGameConfig> config);
  bool isInitialised() const { return initialised_; }
  // The adapter; nullptr before InitAd or when no ad settings named it.
  const std::shared_ptr<MediationAdAdapter>& adapter() const { return adapter_; }

  void showBannerAd();
  void hideBanner();
  bool canShowInterstitialAd();
  bool canShowRewardAd(bool trackingEvent);
  bool isRewardReady() { return canShowRewardAd(false); }
  // Listeners without a scope are bound to the scene now loaded, so a scene
  // reload during the ad silences them.
  void ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
  void ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);

  void preloadAd();
  // Start the periodic load of one kind; one task per kind runs at a time.
  void preloadInterstitialAd();
  void preloadRewardAd();
  bool isInterstitialPreloadRunning() const { return interstitialTaskRunning_; }
  bool isRewardPreloadRunning() const { return rewardTaskRunning_; }

  // Called only while `owner` lives (nullptr: for the rest of the run).
  void SetFullScreenObserver(const engine::Object* owner, FullScreenAdObserver observer);
  // Interstitials and rewarded videos that have opened and not ended yet.
  int openFullScreenAds() const { return openFullScreen_; }

  // State (public fields, as the game's records are).
  std::shared_ptr<const OrvoGames::Config::IGameConfig> gameConfig;
  bool needShowBanner = false;
  bool isLastRewardCanShow = false;
  int rewardShowCount = 0;
  bool isLastInterstitialCanShow = false;
  int interstitialShowCount = 0;

 private:
  void LoadInterstitialOnce();
  void LoadRewardOnce();
  engine::Task PreloadLoop(AdKind kind);
  std::shared_ptr<AdShowListener> StartSession(AdKind kind, const std::string& position,
                                               std::shared_ptr<AdShowListener> listener, bool reloadAfterClose);
  bool Policy(bool (OrvoGames::Config::IGameConfig::*read)() const) const;

  bool initialised_ = false;
  std::shared_ptr<MediationAdAdapter> adapter_;
  bool interstitialTaskRunning_ = false;
  bool rewardTaskRunning_ = false;
  int openFullScreen_ = 0;
  FullScreenAdObserver observer_;
  ListenerScope observerScope_;
};

}  // namespace OrvoGames::ad
