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

namespace ringfall::ads {

struct FullScreenAdObserver {
  std::function<void(AdKind kind, const std::string& position)> opened;
  std::function<void(AdKind kind, const std::string& position, AdShowEnd end)> ended;
};

class AdManager : public ringfall::platform::SingletonComponent<AdManager> {
 public:
  static constexpr const char* TypeName() { return "AdManager"; }
  static constexpr const char* kInterstitialShowCountKey = "InterstitialShowCount";
  static constexpr const char* kRewardShowCountKey = "RewardShowCount";

  // Builds the adapter from the first ad settings that name it (others are
  // logged and skipped) and starts preloading. A second call keeps the ads
  // and the preloads already running (logged).
  void InitAd(const std::vector<AdConfig>& adConfigs, std::shared_ptr<const OrvoGames::Config::IGameConfig> config);
  bool IsInitialised() const { return initialised_; }
  // The adapter; nullptr before InitAd or when no ad settings named it.
  const std::shared_ptr<MediationAdAdapter>& Adapter() const { return adapter_; }

  void ShowBanner();
  void HideBanner();
  bool CanShowInterstitial();
  bool CanShowRewardedVideo(bool trackingEvent);
  bool IsRewardedVideoReady() { return CanShowRewardedVideo(false); }
  // Listeners without a scope are bound to the scene now loaded, so a scene
  // reload during the ad silences them.
  void ShowInterstitial(std::shared_ptr<AdShowListener> listener, const std::string& position);
  void ShowRewardedVideo(std::shared_ptr<AdShowListener> listener, const std::string& position);

  void StartPreloads();
  // Start the periodic load of one kind; one task per kind runs at a time.
  void StartInterstitialPreload();
  void StartRewardedVideoPreload();
  bool IsInterstitialPreloadRunning() const { return interstitialTaskRunning_; }
  bool IsRewardedVideoPreloadRunning() const { return rewardTaskRunning_; }

  // Called only while `owner` lives (nullptr: for the rest of the run).
  void SetFullScreenObserver(const engine::Object* owner, FullScreenAdObserver observer);
  // Interstitials and rewarded videos that have opened and not ended yet.
  int OpenFullScreenAds() const { return openFullScreen_; }

  // State (public fields, as the game's records are).
  std::shared_ptr<const OrvoGames::Config::IGameConfig> gameConfig;
  bool bannerWanted = false;
  bool lastRewardedVideoAnswer = false;
  int rewardedVideoAnswerRun = 0;
  bool lastInterstitialAnswer = false;
  int interstitialAnswerRun = 0;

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

}  // namespace ringfall::ads
