/*
 * Owns the single ad adapter and puts the configuration's load policies around every call to it.
 * InitAd stores the configuration, creates the adapter, then starts one periodic load task per ad
 * kind. A show passes the adapter a session wrapped around the caller's listener; its hooks keep
 * the count of open full-screen ads, reload after closing and tell the observer. Being initialised
 * does not imply having an adapter, so the two are tested separately.
 */
#include "ads/ad_manager.h"

#include <utility>

#include "ads/ad_tracking.h"
#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "engine/storage/player_prefs.h"
#include "engine/task/waits.h"

namespace ringfall::ads {
namespace {

// Seconds between loads while no configuration is set.
constexpr int kDefaultLoadInterval = 30;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void AddToCount(const char* key) { engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1); }

}  // namespace

void AdManager::InitAd(const std::vector<AdConfig>& adConfigs,
                       std::shared_ptr<const OrvoGames::Config::IGameConfig> config) {
  if (initialised_) {
    engine::Log::Warning("AdManager.InitAd called again; the ads already set up keep running");
    return;
  }
  // Stored before the preloads start, because PreloadLoop takes its interval from it.
  gameConfig = std::move(config);
  for (const AdConfig& adConfig : adConfigs) {
    engine::Log::Info("Initialize Ad:" + adConfig.adID);
    if (!MediationAdAdapter::Serves(adConfig.adID)) {
      engine::Log::Error("AdAdapter is Null![adID=" + adConfig.adID + "]");
      continue;
    }
    if (adapter_) {
      // The platform has one set of listeners per kind: a second adapter
      // would take them from the first.
      engine::Log::Warning("Ad settings [adID=" + adConfig.adID + "] after the first of the platform; skipped");
      continue;
    }
    adapter_ = std::make_shared<MediationAdAdapter>();
    adapter_->Init(adConfig.appID, adConfig.appKey, adConfig);
  }
  // Set even when no settings produced an adapter, so a later InitAd cannot add one.
  initialised_ = true;
  // A ShowBanner made before this point found no adapter and left only bannerWanted set; the
  // request is carried out here.
  if (bannerWanted) ShowBanner();
  StartPreloads();
}

// Reads one yes/no setting through a pointer to its getter; with no configuration every policy
// counts as false.
bool AdManager::Policy(bool (OrvoGames::Config::IGameConfig::*read)() const) const {
  return gameConfig && ((*gameConfig).*read)();
}

// ---- Loads

void AdManager::LoadInterstitialOnce() {
  if (adapter_) adapter_->PreloadInterstitial();
}

void AdManager::LoadRewardOnce() {
  if (adapter_) adapter_->PreloadRewardedVideo();
}

void AdManager::StartPreloads() {
  StartInterstitialPreload();
  StartRewardedVideoPreload();
}

void AdManager::StartInterstitialPreload() {
  if (interstitialTaskRunning_) {
    engine::Log::Info("AdManager: the interstitial preload is already running");
    return;
  }
  // Set before the task starts: if StartCoroutine runs the body at once and the interval is zero
  // or less, the loop clears the flag itself, and setting it afterwards would leave it stuck at
  // true. An invalid handle means no task, so the flag is taken back.
  interstitialTaskRunning_ = true;
  if (!StartCoroutine(PreloadLoop(AdKind::Interstitial)).valid()) interstitialTaskRunning_ = false;
}

void AdManager::StartRewardedVideoPreload() {
  if (rewardTaskRunning_) {
    engine::Log::Info("AdManager: the reward video preload is already running");
    return;
  }
  rewardTaskRunning_ = true;
  if (!StartCoroutine(PreloadLoop(AdKind::RewardedVideo)).valid()) rewardTaskRunning_ = false;
}

engine::Task AdManager::PreloadLoop(AdKind kind) {
  // A reference, so that clearing it after the loop resets the manager's own flag and the preload
  // can be started again.
  bool& running = kind == AdKind::Interstitial ? interstitialTaskRunning_ : rewardTaskRunning_;
  for (;;) {
    if (kind == AdKind::Interstitial) {
      LoadInterstitialOnce();
    } else {
      engine::Log::Info("preload reward video!");
      LoadRewardOnce();
    }
    // Read anew on each round, so a changed interval applies from the next wait. Zero or less
    // means one load and no repeat.
    const int interval = gameConfig ? gameConfig->getAdLoadInterval() : kDefaultLoadInterval;
    if (interval <= 0) break;
    co_await engine::WaitForSeconds{static_cast<float>(interval)};
  }
  running = false;
}

// ---- Readiness

bool AdManager::CanShowInterstitial() {
  // Before InitAd the answer is false, and neither the tracking nor the run of equal answers is
  // touched.
  if (!initialised_) return false;
  if (Policy(&OrvoGames::Config::IGameConfig::shouldPreLoadBeforeCheck)) {
    LoadInterstitialOnce();
    LoadRewardOnce();
  }
  const bool can = adapter_ && adapter_->CanShowInterstitial();
  // Length of the current run of equal answers, this one included: false, false, true from a fresh
  // start gives 1, 2, 1.
  interstitialAnswerRun = can == lastInterstitialAnswer ? interstitialAnswerRun + 1 : 1;
  lastInterstitialAnswer = can;
  AdTracking::Track("CanShowInterstitial",
                    AdEventParams{{"canShow", TrueFalse(can)}, {"numCount", std::to_string(interstitialAnswerRun)}});
  return can;
}

bool AdManager::CanShowRewardedVideo(bool trackingEvent) {
  if (!initialised_) return false;
  if (Policy(&OrvoGames::Config::IGameConfig::shouldPreLoadBeforeCheck)) {
    LoadInterstitialOnce();
    LoadRewardOnce();
  }
  const bool can = adapter_ && adapter_->CanShowRewardedVideo();
  rewardedVideoAnswerRun = can == lastRewardedVideoAnswer ? rewardedVideoAnswerRun + 1 : 1;
  lastRewardedVideoAnswer = can;
  // Only the event is optional. Untracked checks such as IsRewardedVideoReady still advance the
  // run, so the next tracked numCount includes them.
  if (trackingEvent) {
    AdTracking::Track("CanShowReward",
                      AdEventParams{{"canShow", TrueFalse(can)}, {"numCount", std::to_string(rewardedVideoAnswerRun)}});
  }
  return can;
}

// ---- Shows

void AdManager::SetFullScreenObserver(const engine::Object* owner, FullScreenAdObserver observer) {
  // Replaces any earlier observer. The hooks of StartSession look it up when they fire, so one set
  // while an ad is up still hears that ad end.
  observer_ = std::move(observer);
  observerScope_ = ListenerScope::Of(owner);
}

// Wraps the caller's listener, which may be null, in a session that also does the manager's own
// bookkeeping, and returns the listener to give to the adapter.
std::shared_ptr<AdShowListener> AdManager::StartSession(AdKind kind, const std::string& position,
                                                        std::shared_ptr<AdShowListener> listener,
                                                        bool reloadAfterClose) {
  if (listener && !listener->scope.IsBound()) listener->scope = ListenerScope::CurrentScene();
  auto session = std::make_shared<AdShowSession>();
  session->kind = kind;
  session->position = position;
  session->inner = std::move(listener);
  // The hooks can outlive the manager, so they hold a Ref rather than this and do nothing once it
  // yields null.
  const engine::Ref<AdManager> self(this);
  // Shared by both hooks, to record whether this ad has been counted as open.
  auto open = std::make_shared<bool>(false);
  session->opened = [self, kind, position, open] {
    AdManager* m = self.get();
    if (!m) return;
    *open = true;
    ++m->openFullScreen_;
    if (m->observer_.opened && m->observerScope_.IsLive()) m->observer_.opened(kind, position);
  };
  session->ended = [self, kind, position, reloadAfterClose, open](AdShowEnd end) {
    AdManager* m = self.get();
    if (!m) return;
    // Subtracts only what opened added: an ad that fails before opening leaves the count at 0, and
    // a repeated end does not take it to -1.
    if (std::exchange(*open, false)) --m->openFullScreen_;
    // Reload after the caller's own handler, for close and dismiss alike.
    if (reloadAfterClose && end != AdShowEnd::Failed) {
      // Reloads only the kind just shown. After a failure nothing is loaded here, which leaves it
      // to the periodic task or a later request.
      kind == AdKind::Interstitial ? m->LoadInterstitialOnce() : m->LoadRewardOnce();
    }
    if (m->observer_.ended && m->observerScope_.IsLive()) m->observer_.ended(kind, position, end);
  };
  return AdShowSession::Listen(std::move(session));
}

void AdManager::ShowInterstitial(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  // This policy loads both kinds, whichever one is about to be shown.
  if (Policy(&OrvoGames::Config::IGameConfig::shouldPreloadAdBeforeShow)) {
    LoadInterstitialOnce();
    LoadRewardOnce();
  }
  if (!listener) listener = std::make_shared<AdShowListener>();
  const bool afterClose = Policy(&OrvoGames::Config::IGameConfig::shouldPreloadAdAfterClose);
  engine::Log::Info(std::string("shouldPreloadAfterClose:") + TrueFalse(afterClose));
  if (afterClose) engine::Log::Info("preload after close!");
  AdTracking::Track("Interstitial_RequestShow");
  if (initialised_) {
    if (adapter_)
      adapter_->ShowInterstitial(StartSession(AdKind::Interstitial, position, listener, afterClose), position);
  } else {
    engine::Log::Warning("AdManager: no ads set up yet; interstitial at " + position + " not shown");
  }
  // Counts requests: it goes up even when no adapter exists or the ad fails to show.
  AddToCount(kInterstitialShowCountKey);
}

void AdManager::ShowRewardedVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (Policy(&OrvoGames::Config::IGameConfig::shouldPreloadAdBeforeShow)) {
    LoadInterstitialOnce();
    LoadRewardOnce();
  }
  const bool afterClose = Policy(&OrvoGames::Config::IGameConfig::shouldPreloadAdAfterClose);
  // Without the reload policy a null listener is passed on as it is; StartSession accepts that.
  if (afterClose && !listener) listener = std::make_shared<AdShowListener>();
  AdTracking::Track("RewardVideo_ReqeustShow");
  if (initialised_) {
    if (adapter_)
      adapter_->ShowRewardedVideo(StartSession(AdKind::RewardedVideo, position, listener, afterClose), position);
  } else {
    engine::Log::Warning("AdManager: no ads set up yet; rewarded video at " + position + " not shown");
  }
  AddToCount(kRewardShowCountKey);
}

// ---- Banner

void AdManager::ShowBanner() {
  // Remembered even without an adapter, so that InitAd can show the banner later.
  bannerWanted = true;
  if (adapter_) adapter_->ShowBanner();
}

void AdManager::HideBanner() {
  // Cleared so that InitAd does not bring up a banner hidden before setup.
  bannerWanted = false;
  if (adapter_) adapter_->HideBanner();
}

}  // namespace ringfall::ads
