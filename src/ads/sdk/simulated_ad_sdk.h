#pragma once
// SimulatedAdSdk: the in-process stand-in for the phone's ad platform (an
// AdPlatform). It offers the rewarded-video, interstitial, banner, native and
// splash services with per-placement fill, load delay, failures and show
// outcome from its settings (the file "Ads/SimulatedAdSdk", or a test's
// script), and reports a return of the window's focus after a loss
// (engine::AppLifecycle) as the app's return to the foreground.
//
// Timing: everything the SDK does later is put on its timeline in unscaled
// game time (engine::Time::unscaledTime) and released by its pump, which runs
// in the frame loop's dispatcher stage. A released step changes the SDK's
// state on the main thread and posts the listener callbacks to the SDK's own
// thread, as a real SDK calls back on its threads. By default the pump waits
// until those callbacks have run, so a run is the same every time; tests of
// races switch that off (SetDeliveryWait(false)).
//
// The services, the scripting calls and the pump are main-thread only; focus
// changes may come from any thread. A return to the foreground is reported
// on the SDK's thread, and the focus change waits until that has run.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_platform.h"
#include "ads/sdk/ad_sdk_settings.h"
#include "ads/sdk/callback_thread.h"

namespace ringfall::ads::sdk {

class SimulatedAdSdk final : public AdPlatform, public std::enable_shared_from_this<SimulatedAdSdk> {
 public:
  static std::shared_ptr<SimulatedAdSdk> Create(SdkSettings settings = {});
  // The process's SDK: the installed one, else one made from the settings file.
  static std::shared_ptr<SimulatedAdSdk> Shared();
  // Installs `sdk` as the process's SDK (nullptr: make a fresh one on next use).
  static void Install(std::shared_ptr<SimulatedAdSdk> sdk);

  ~SimulatedAdSdk() override;
  SimulatedAdSdk(const SimulatedAdSdk&) = delete;
  SimulatedAdSdk& operator=(const SimulatedAdSdk&) = delete;

  // ---- Settings and scripting
  const SdkSettings& Settings() const { return settings_; }
  void SetSettings(SdkSettings settings) { settings_ = std::move(settings); }
  void SetPlacement(const std::string& unitId, PlacementSettings placement);
  PlacementSettings& Placement(const std::string& unitId);
  // Whether the pump waits for the callbacks it released (default true).
  void SetDeliveryWait(bool wait) { deliveryWait_ = wait; }
  void SetPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
  // Runs `step` on the main thread `delaySeconds` of unscaled time from now.
  void Schedule(double delaySeconds, std::function<void()> step);
  // Runs `call` on the SDK's thread (raw callbacks in tests).
  void PostCallback(std::function<void()> call);
  // Waits until the SDK's thread has run everything posted so far.
  bool WaitIdle();
  // Releases the steps that are due. The dispatcher stage calls it each frame.
  void Pump();

  // ---- What happened (tests and the desktop presentation)
  struct UnitStats {
    int loads = 0;  // load requests
    int shows = 0;  // show requests
  };
  UnitStats Stats(const std::string& unitId) const;
  struct BannerView {
    bool loaded = false;
    bool visible = false;
    std::optional<PixelRect> rect;
    int impressions = 0;
  };
  BannerView Banner(const std::string& unitId) const;
  struct NativeView {
    bool loaded = false;
    bool visible = false;
    PixelRect box;
    int style = 0;
  };
  NativeView Native(const std::string& unitId) const;
  bool IsShowingFullScreen() const { return showing_.has_value(); }
  int SplashShows() const { return splashShows_; }
  const std::string& LastSplashUnit() const { return lastSplashUnit_; }
  bool IsInitialized() const { return initialized_; }

  // ---- Services
  void Initialize(const std::string& appId, const std::string& appKey, std::shared_ptr<InitListener> listener) override;

  void SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> listener) override;
  bool IsRewardedVideoReady(const std::string& unitId) const override;
  void LoadRewardedVideo(const std::string& unitId, const ExtraMap& extra) override;
  void ShowRewardedVideo(const std::string& unitId, const std::string& extraJson) override;

  void SetInterstitialListener(std::shared_ptr<InterstitialListener> listener) override;
  bool IsInterstitialReady(const std::string& unitId) const override;
  void LoadInterstitial(const std::string& unitId, const ExtraMap& extra) override;
  void ShowInterstitial(const std::string& unitId, const std::string& extraJson) override;

  void SetBannerListener(std::shared_ptr<BannerListener> listener) override;
  void LoadBanner(const std::string& unitId, const ExtraMap& extra) override;
  // Without a rectangle the banner shows where it was last shown.
  void ShowBanner(const std::string& unitId, std::optional<PixelRect> rect) override;
  void HideBanner(const std::string& unitId) override;

  void LoadNative(const std::string& unitId, std::optional<NativePlacement> autoShow,
                  std::function<void(bool loaded)> result) override;
  bool IsNativeReady(const std::string& unitId) const;
  void ShowNative(const std::string& unitId, const NativePlacement& where);
  void DestroyNative(const std::string& unitId) override;

  void ShowSplash(const std::string& unitId) override;

  void SetForegroundListener(std::shared_ptr<ForegroundListener> listener) override;
  // The window's focus (engine::AppLifecycle): focus regained after a loss
  // is a return to the foreground. Any thread.
  void OnFocusChanged(bool hasFocus);
  bool InBackground() const;

 private:
  enum class LoadState { Idle, Loading, Ready, Showing };
  struct Unit {
    LoadState state = LoadState::Idle;
    uint64_t load = 0;  // serial of the load in flight
  };
  struct Step {
    double due = 0.0;
    uint64_t seq = 0;
    std::function<void()> run;
  };
  struct Showing {
    AdFormat format;
    std::string unitId;
    uint64_t token = 0;
  };
  struct NativeUnit {
    LoadState state = LoadState::Idle;
    uint64_t load = 0;
    bool visible = false;
    NativePlacement where;
  };

  explicit SimulatedAdSdk(SdkSettings settings);
  void EnsurePumping();
  Unit& UnitOf(AdFormat format, const std::string& unitId);
  const Unit* FindUnit(AdFormat format, const std::string& unitId) const;
  void LoadFullScreen(AdFormat format, const std::string& unitId);
  void ShowFullScreen(AdFormat format, const std::string& unitId);
  void FinishFullScreen(uint64_t token, bool completed);
  // Posts the callbacks of one full-screen event to the SDK's thread.
  enum class Event { Loaded, LoadFailed, Shown, Clicked, Completed, Closed, ShowFailed };
  void Deliver(AdFormat format, Event event, const std::string& unitId, const std::string& code = {},
               const std::string& message = {});

  SdkSettings settings_;
  bool deliveryWait_ = true;
  std::shared_ptr<AdPresenter> presenter_;
  std::vector<Step> timeline_;
  uint64_t nextSeq_ = 1;
  uint64_t pumpRun_ = 0;
  int pumpStage_ = 0;
  bool posted_ = false;
  CallbackThread thread_;

  bool initialized_ = false;
  std::shared_ptr<InitListener> initListener_;
  std::shared_ptr<RewardedVideoListener> rewardedListener_;
  std::shared_ptr<InterstitialListener> interstitialListener_;
  std::shared_ptr<BannerListener> bannerListener_;
  std::map<std::string, Unit, std::less<>> rewarded_;
  std::map<std::string, Unit, std::less<>> interstitial_;
  std::map<std::string, BannerView, std::less<>> banners_;
  std::map<std::string, UnitStats, std::less<>> stats_;
  std::map<std::string, NativeUnit, std::less<>> natives_;
  std::optional<Showing> showing_;
  // The foreground notice: set on the main thread, read on any.
  mutable std::mutex foregroundMutex_;
  std::shared_ptr<ForegroundListener> foregroundListener_;
  bool inBackground_ = false;
  int focusListener_ = 0;
  uint64_t nextToken_ = 1;
  int splashShows_ = 0;
  std::string lastSplashUnit_;
};

}  // namespace ringfall::ads::sdk
