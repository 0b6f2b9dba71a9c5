/*
 * Simulates an ad platform with a small state machine per ad unit and a timeline of delayed steps.
 * A load or show request changes the unit's state, draws its outcome and schedules a step; Pump
 * runs the due steps on the main thread, and these post listener calls to the callback thread.
 * Rewarded videos and interstitials share one path, from LoadFullScreen through ShowFullScreen and
 * FinishFullScreen to Deliver, and only one of them can show at a time. Banners and native ads
 * keep their own records and don't take part in that limit. With a presenter set, the presenter
 * decides how a full-screen ad ends; without one the settings do.
 */
#include "ads/sdk/simulated_ad_sdk.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/app_lifecycle.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/main_thread.h"

namespace ringfall::ads::sdk {
namespace {

// Bounds one pump, so a step that keeps scheduling itself with no delay can't hold the frame
// forever. Steps left over stay on the timeline for the next pump.
constexpr int kMaxStepsPerPump = 10000;

// Never destroyed: an SDK still installed at process exit would otherwise be
// torn down after the frame loop it unregisters from (use after free). The
// program releases it at the end of a run (Install(nullptr)).
std::mutex& SharedMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::shared_ptr<SimulatedAdSdk>& SharedSdk() {
  static auto* sdk = new std::shared_ptr<SimulatedAdSdk>;
  return *sdk;
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::RewardedVideo:
      return "rewarded video";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Splash:
      return "splash";
  }
  return "ad";
}

// Chances of 1 and above or 0 and below are settled without taking a random number, so such
// placements don't advance the random sequence. Between them, a chance of 0.25 succeeds for values
// below 0.25.
bool Draw(double chance) {
  if (chance >= 1.0) return true;
  if (chance <= 0.0) return false;
  return static_cast<double>(engine::Random::Value()) < chance;
}

}  // namespace

// The focus listener is added here and not in the constructor, because a weak pointer to the
// object exists only once a shared_ptr owns it. Holding it weakly keeps the registration from
// prolonging the SDK's life.
std::shared_ptr<SimulatedAdSdk> SimulatedAdSdk::Create(SdkSettings settings) {
  std::shared_ptr<SimulatedAdSdk> sdk(new SimulatedAdSdk(std::move(settings)));
  sdk->focusListener_ = engine::AppLifecycle::AddFocusListener([weak = std::weak_ptr<SimulatedAdSdk>(sdk)](bool focus) {
    if (auto self = weak.lock()) self->OnFocusChanged(focus);
  });
  return sdk;
}

std::shared_ptr<AdPlatform> CurrentAdPlatform() { return SimulatedAdSdk::Shared(); }

std::shared_ptr<SimulatedAdSdk> SimulatedAdSdk::Shared() {
  std::lock_guard<std::mutex> lock(SharedMutex());
  // Made while the lock is held, so two threads asking first at the same time get the same SDK.
  if (!SharedSdk()) SharedSdk() = Create(LoadAdSdkSettings());
  return SharedSdk();
}

void SimulatedAdSdk::Install(std::shared_ptr<SimulatedAdSdk> sdk) {
  std::shared_ptr<SimulatedAdSdk> old;
  {
    std::lock_guard<std::mutex> lock(SharedMutex());
    old = std::exchange(SharedSdk(), std::move(sdk));
  }
  // `old` may be the last reference; it stops its thread outside the lock.
}

SimulatedAdSdk::SimulatedAdSdk(SdkSettings settings) : settings_(std::move(settings)), thread_("ad SDK thread") {}

SimulatedAdSdk::~SimulatedAdSdk() {
  engine::AppLifecycle::RemoveFocusListener(focusListener_);
  // The stage is removed only on the main thread and only if it was registered in the current
  // engine run. A stage left behind does nothing, since its weak pointer no longer locks.
  if (pumpStage_ != 0 && pumpRun_ == engine::Engine::runId() && engine::MainThread::IsCurrent())
    engine::Engine::RemoveDispatcherStage(pumpStage_);
  thread_.Stop();
}

void SimulatedAdSdk::SetPlacement(const std::string& unitId, PlacementSettings placement) {
  settings_.placements[unitId] = std::move(placement);
}

// A unit not listed yet gets its own copy of the defaults, so the caller can edit it without
// touching other units. Later changes to the defaults don't reach that copy. The reference
// survives adding other units, but not SetSettings, which replaces the whole map.
PlacementSettings& SimulatedAdSdk::Placement(const std::string& unitId) {
  auto it = settings_.placements.find(unitId);
  if (it == settings_.placements.end()) it = settings_.placements.emplace(unitId, settings_.defaults).first;
  return it->second;
}

void SimulatedAdSdk::EnsurePumping() {
  // Engine::Reset drops dispatcher stages; register again for the new run.
  const uint64_t run = engine::Engine::runId();
  // Registered at most once per engine run; a second stage would pump twice a frame.
  if (pumpStage_ != 0 && pumpRun_ == run) return;
  pumpRun_ = run;
  pumpStage_ = engine::Engine::AddDispatcherStage([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Pump();
  });
}

void SimulatedAdSdk::Schedule(double delaySeconds, std::function<void()> step) {
  if (!step) return;
  if (!engine::MainThread::IsCurrent()) {
    engine::Log::Error("SimulatedAdSdk: Schedule called off the main thread; step dropped");
    return;
  }
  EnsurePumping();
  // A negative delay counts as zero. The sequence number keeps steps with the same due time in the
  // order they were scheduled.
  const double due = static_cast<double>(engine::Time::unscaledTime) + std::max(0.0, delaySeconds);
  timeline_.push_back({due, nextSeq_++, std::move(step)});
}

void SimulatedAdSdk::PostCallback(std::function<void()> call) {
  // Tells the next pump that there is something to wait for. CallbackThread doesn't know this
  // flag, so a call posted straight to thread_ doesn't make the pump wait.
  posted_ = true;
  thread_.Post(std::move(call));
}

bool SimulatedAdSdk::WaitIdle() { return thread_.WaitIdle(); }

void SimulatedAdSdk::Pump() {
  // A step due up to the rounding of the float frame clock still runs.
  const double now = static_cast<double>(engine::Time::unscaledTime) + 1e-3;
  // Each round searches the whole timeline again for the earliest step, because a step may add
  // others. Steps due at 2.0 (seq 5), 1.5 (seq 7) and 1.5 (seq 6) run as 6, 7, 5. The time is read
  // once, but a step added with zero delay is already due and runs in this same pump.
  for (int n = 0; n < kMaxStepsPerPump; ++n) {
    auto next = timeline_.end();
    for (auto it = timeline_.begin(); it != timeline_.end(); ++it) {
      if (it->due > now) continue;
      if (next == timeline_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)) next = it;
    }
    if (next == timeline_.end()) break;
    // Moved out and erased before it runs: the step may call Schedule, which can reallocate
    // timeline_ and would leave `next` dangling.
    std::function<void()> run = std::move(next->run);
    timeline_.erase(next);
    run();
  }
  // One wait after all steps covers every callback they posted. While the wait is switched off the
  // flag stays set, so the first pump after switching it on still waits for earlier posts.
  if (posted_ && deliveryWait_) {
    posted_ = false;
    if (!thread_.WaitIdle()) engine::Log::Warning("SimulatedAdSdk: callbacks still running after 2 s");
  }
}

SimulatedAdSdk::UnitStats SimulatedAdSdk::Stats(const std::string& unitId) const {
  const auto it = stats_.find(unitId);
  // An unknown unit reads as zeros, and asking about it adds no entry.
  return it != stats_.end() ? it->second : UnitStats{};
}

SimulatedAdSdk::BannerView SimulatedAdSdk::Banner(const std::string& unitId) const {
  const auto it = banners_.find(unitId);
  return it != banners_.end() ? it->second : BannerView{};
}

SimulatedAdSdk::NativeView SimulatedAdSdk::Native(const std::string& unitId) const {
  const auto it = natives_.find(unitId);
  if (it == natives_.end()) return {};
  // Loaded means Ready here, so a unit that is loading again or was destroyed reads as not loaded.
  return {it->second.state == LoadState::Ready, it->second.visible, it->second.where.box, it->second.where.style};
}

// ---- Initialisation

void SimulatedAdSdk::Initialize(const std::string& appId, const std::string& appKey,
                                std::shared_ptr<InitListener> listener) {
  (void)appKey;  // a secret: kept out of every log line
  engine::Log::Info("SimulatedAdSdk: initialise app " + appId);
  initListener_ = std::move(listener);
  // The outcome and the listener are read when the step runs, not now. A second Initialize before
  // then replaces the listener, and both steps report to the new one.
  Schedule(settings_.initDelay, [this] {
    const bool ok = settings_.initSucceeds;
    initialized_ = ok;
    const std::string message = settings_.initFailMessage;
    if (auto l = initListener_) {
      PostCallback([l, ok, message] { ok ? l->OnSuccess() : l->OnFail(message); });
    }
  });
}

// ---- Rewarded videos and interstitials

void SimulatedAdSdk::SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> listener) {
  rewardedListener_ = std::move(listener);
}
void SimulatedAdSdk::SetInterstitialListener(std::shared_ptr<InterstitialListener> listener) {
  interstitialListener_ = std::move(listener);
}

bool SimulatedAdSdk::IsRewardedVideoReady(const std::string& unitId) const {
  const Unit* u = FindUnit(AdFormat::RewardedVideo, unitId);
  return u && u->state == LoadState::Ready;
}
bool SimulatedAdSdk::IsInterstitialReady(const std::string& unitId) const {
  const Unit* u = FindUnit(AdFormat::Interstitial, unitId);
  return u && u->state == LoadState::Ready;
}

void SimulatedAdSdk::LoadRewardedVideo(const std::string& unitId, const ExtraMap&) {
  LoadFullScreen(AdFormat::RewardedVideo, unitId);
}
void SimulatedAdSdk::LoadInterstitial(const std::string& unitId, const ExtraMap&) {
  LoadFullScreen(AdFormat::Interstitial, unitId);
}
void SimulatedAdSdk::ShowRewardedVideo(const std::string& unitId, const std::string&) {
  ShowFullScreen(AdFormat::RewardedVideo, unitId);
}
void SimulatedAdSdk::ShowInterstitial(const std::string& unitId, const std::string&) {
  ShowFullScreen(AdFormat::Interstitial, unitId);
}

// Creates the unit as Idle on first use. Rewarded videos and interstitials have separate maps, so
// the same id can be loaded in both without one affecting the other.
SimulatedAdSdk::Unit& SimulatedAdSdk::UnitOf(AdFormat format, const std::string& unitId) {
  return format == AdFormat::RewardedVideo ? rewarded_[unitId] : interstitial_[unitId];
}

// The const lookup for the readiness queries; unlike UnitOf it adds no unit and returns null for
// an unknown one.
const SimulatedAdSdk::Unit* SimulatedAdSdk::FindUnit(AdFormat format, const std::string& unitId) const {
  const auto& units = format == AdFormat::RewardedVideo ? rewarded_ : interstitial_;
  const auto it = units.find(unitId);
  return it != units.end() ? &it->second : nullptr;
}

void SimulatedAdSdk::LoadFullScreen(AdFormat format, const std::string& unitId) {
  ++stats_[unitId].loads;
  Unit& unit = UnitOf(format, unitId);
  // The request is still counted in the stats, but it gets no callback of its own; a load in
  // flight answers once for all requests made meanwhile.
  if (unit.state == LoadState::Loading || unit.state == LoadState::Showing) return;  // one at a time
  // The ad already held is reported again, without a new draw or the load delay.
  if (unit.state == LoadState::Ready) {
    Schedule(0.0, [this, format, unitId] { Deliver(format, Event::Loaded, unitId); });
    return;
  }
  // A copy, so edits to the settings during the delay don't change the failure code and message of
  // this load. The fill is drawn now as well, which ties the random sequence to the order of
  // requests and not to the order in which loads end.
  const PlacementSettings p = settings_.ForUnit(unitId);
  if (!p.loadReports) return;  // a silent network: this load never answers
  const bool fills = Draw(p.fillRate);
  unit.state = LoadState::Loading;
  const uint64_t serial = ++unit.load;
  Schedule(p.loadDelay, [this, format, unitId, serial, fills, p] {
    Unit& u = UnitOf(format, unitId);
    // The step acts only on the load that scheduled it, and only while that load is still in
    // progress.
    if (u.load != serial || u.state != LoadState::Loading) return;
    u.state = fills ? LoadState::Ready : LoadState::Idle;
    if (fills) {
      Deliver(format, Event::Loaded, unitId);
    } else {
      Deliver(format, Event::LoadFailed, unitId, p.failCode, p.failMessage);
    }
  });
}

void SimulatedAdSdk::ShowFullScreen(AdFormat format, const std::string& unitId) {
  ++stats_[unitId].shows;
  Unit& unit = UnitOf(format, unitId);
  // showing_ is shared by both formats, so a ready interstitial is refused while a rewarded video
  // shows. The refused unit keeps its state and can be shown later.
  if (unit.state != LoadState::Ready || showing_) {
    const std::string why = showing_ ? "another ad is showing" : "no ad ready";
    // Scheduled even with no delay, so the refusal is delivered from the pump and not from within
    // the show call.
    Schedule(0.0, [this, format, unitId, why] { Deliver(format, Event::ShowFailed, unitId, "2001", why); });
    return;
  }
  const PlacementSettings p = settings_.ForUnit(unitId);
  if (p.showOutcome == ShowOutcome::FailedToShow) {
    // The failed show uses up the ad; the unit needs a new load before the next attempt.
    unit.state = LoadState::Idle;
    Schedule(0.0, [this, format, unitId, p] {
      Deliver(format, Event::ShowFailed, unitId, p.showFailCode, p.showFailMessage);
    });
    return;
  }
  unit.state = LoadState::Showing;
  // Names this one showing. Showing the same unit again gets a new token, so a late end report
  // from the earlier showing can't close the later one.
  const uint64_t token = nextToken_++;
  showing_ = Showing{format, unitId, token};
  engine::Log::Info(std::string("SimulatedAdSdk: showing ") + FormatName(format) + " " + unitId);
  Schedule(0.0, [this, format, unitId] { Deliver(format, Event::Shown, unitId); });
  // Drawn before the presenter is looked at, so the random sequence advances equally with and
  // without one. The result is used only when there is no presenter.
  const bool clicked = Draw(p.clickRate);
  if (presenter_) {
    // The presenter may hold these callbacks for as long as it likes; the weak pointer keeps them
    // from extending the SDK's life, and after its end they do nothing.
    std::weak_ptr<SimulatedAdSdk> weak = weak_from_this();
    presenter_->ShowFullScreen(
        {format, unitId, p.showSeconds},
        [weak, format, unitId] {
          if (auto self = weak.lock()) self->Deliver(format, Event::Clicked, unitId);
        },
        [weak, token](FullScreenEnd end) {
          if (auto self = weak.lock()) self->FinishFullScreen(token, end == FullScreenEnd::Completed);
        });
    // With a presenter no end is scheduled: the unit stays Showing, and further full-screen shows
    // are refused, until the presenter reports the end.
    return;
  }
  if (clicked) {
    Schedule(p.showSeconds * 0.5, [this, format, unitId] { Deliver(format, Event::Clicked, unitId); });
  }
  const bool completes = p.showOutcome == ShowOutcome::Completed;
  // A skip can't come later than the ad's own end: with showSeconds 5 and skipAfterSeconds 2 it
  // closes after 2 seconds, with showSeconds 1 after 1.
  Schedule(completes ? p.showSeconds : std::min(p.skipAfterSeconds, p.showSeconds),
           [this, token, completes] { FinishFullScreen(token, completes); });
}

// Ends the showing named by `token`. A second report for the same showing finds showing_ empty or
// holding another token and is ignored.
void SimulatedAdSdk::FinishFullScreen(uint64_t token, bool completed) {
  if (!showing_ || showing_->token != token) return;
  // Copied because the reset destroys the original, while the format and unit id are still needed
  // below. The state is cleared before any callback is posted, so a listener that reacts to the
  // close finds the slot free and the unit ready for a new load.
  const Showing done = *showing_;
  showing_.reset();
  UnitOf(done.format, done.unitId).state = LoadState::Idle;
  // Repeats the whole sequence, not each callback: a completed rewarded video gives play end,
  // reward, closed, play end, reward, closed. A skipped ad gives only the close, twice.
  const int times = settings_.ForUnit(done.unitId).duplicateCallbacks ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    if (completed) Deliver(done.format, Event::Completed, done.unitId);
    // For a close, the code parameter carries the reward mark, which Deliver turns into the
    // rewarded listener's flag. Interstitials ignore it.
    Deliver(done.format, Event::Closed, done.unitId, completed ? "reward" : "");
  }
}

void SimulatedAdSdk::Deliver(AdFormat format, Event event, const std::string& unitId, const std::string& code,
                             const std::string& message) {
  if (format == AdFormat::RewardedVideo) {
    // The listener is picked when the event is delivered and held by the posted call. Replacing it
    // afterwards doesn't redirect calls already queued, and the old one lives until they have run.
    // With no listener set the event is lost, not kept for a later one.
    auto l = rewardedListener_;
    if (!l) return;
    switch (event) {
      case Event::Loaded:
        PostCallback([l, unitId] { l->OnRewardedVideoLoaded(unitId); });
        break;
      case Event::LoadFailed:
        PostCallback([l, unitId, code, message] { l->OnRewardedVideoLoadFailed(unitId, code, message); });
        break;
      case Event::Shown:
        PostCallback([l, unitId] { l->OnRewardedVideoPlayStart(unitId); });
        break;
      case Event::Clicked:
        PostCallback([l, unitId] { l->OnRewardedVideoClicked(unitId); });
        break;
      case Event::Completed:
        // Both calls go in one post, so no other callback can come between the end of play and the
        // reward. If the first throws, the second doesn't run.
        PostCallback([l, unitId] {
          l->OnRewardedVideoPlayEnd(unitId);
          l->OnReward(unitId);
        });
        break;
      case Event::Closed: {
        const bool isReward = code == "reward";
        PostCallback([l, unitId, isReward] { l->OnRewardedVideoClosed(unitId, isReward); });
        break;
      }
      case Event::ShowFailed:
        PostCallback([l, unitId, code, message] { l->OnRewardedVideoPlayFailed(unitId, code, message); });
        break;
    }
    return;
  }
  // Splash ads have no listener here, so their events go nowhere.
  if (format != AdFormat::Interstitial) return;
  auto l = interstitialListener_;
  if (!l) return;
  switch (event) {
    case Event::Loaded:
      PostCallback([l, unitId] { l->OnInterstitialLoaded(unitId); });
      break;
    case Event::LoadFailed:
      PostCallback([l, unitId, code, message] { l->OnInterstitialLoadFailed(unitId, code, message); });
      break;
    case Event::Shown:
      PostCallback([l, unitId] {
        l->OnInterstitialShown(unitId);
        l->OnInterstitialVideoStarted(unitId);
      });
      break;
    case Event::Clicked:
      PostCallback([l, unitId] { l->OnInterstitialClicked(unitId); });
      break;
    case Event::Completed:
      PostCallback([l, unitId] { l->OnInterstitialVideoEnded(unitId); });
      break;
    case Event::Closed:
      PostCallback([l, unitId] { l->OnInterstitialClosed(unitId); });
      break;
    case Event::ShowFailed:
      PostCallback([l, unitId, code, message] { l->OnInterstitialShowFailed(unitId, code, message); });
      break;
  }
}

// ---- Banner

void SimulatedAdSdk::SetBannerListener(std::shared_ptr<BannerListener> listener) {
  bannerListener_ = std::move(listener);
}

void SimulatedAdSdk::LoadBanner(const std::string& unitId, const ExtraMap&) {
  ++stats_[unitId].loads;
  const PlacementSettings p = settings_.ForUnit(unitId);
  // Banners have no loading state: overlapping loads each run and each report, and a silent one
  // leaves the banner as it was.
  if (!p.loadReports) return;
  const bool fills = Draw(p.fillRate);
  Schedule(p.loadDelay, [this, unitId, fills, p] {
    BannerView& b = banners_[unitId];
    // A failed reload doesn't take away a banner that loaded before, though the listener still
    // hears of the failure.
    b.loaded = b.loaded || fills;
    auto l = bannerListener_;
    if (!l) return;
    if (fills) {
      PostCallback([l, unitId] { l->OnBannerLoaded(unitId); });
    } else {
      PostCallback([l, unitId, p] { l->OnBannerLoadFailed(unitId, p.failCode, p.failMessage); });
    }
  });
}

void SimulatedAdSdk::ShowBanner(const std::string& unitId, std::optional<PixelRect> rect) {
  ++stats_[unitId].shows;
  BannerView& b = banners_[unitId];
  if (!b.loaded) {
    engine::Log::Info("SimulatedAdSdk: banner " + unitId + " is not loaded; not shown");
    return;
  }
  // Remembered for later calls without a rectangle; if none was ever given, the presenter gets a
  // default one.
  if (rect) b.rect = rect;
  const bool wasVisible = b.visible;
  b.visible = true;
  // Called for a banner already visible too, so that a new rectangle reaches the presenter. Only
  // the change from hidden to visible counts as an impression: show, show, hide, show makes 2.
  if (presenter_) presenter_->ShowBanner(unitId, b.rect.value_or(PixelRect{}));
  if (wasVisible) return;
  ++b.impressions;
  if (auto l = bannerListener_) {
    // Two hops: the timeline step runs in the pump, which then posts the call to the SDK's thread.
    Schedule(0.0, [this, l, unitId] { PostCallback([l, unitId] { l->OnBannerImpression(unitId); }); });
  }
}

void SimulatedAdSdk::HideBanner(const std::string& unitId) {
  BannerView& b = banners_[unitId];
  if (!b.visible) return;
  // The banner stays loaded and keeps its rectangle, so it can be shown again without a new load.
  b.visible = false;
  if (presenter_) presenter_->HideBanner(unitId);
}

// ---- Native

void SimulatedAdSdk::LoadNative(const std::string& unitId, std::optional<NativePlacement> autoShow,
                                std::function<void(bool)> result) {
  ++stats_[unitId].loads;
  NativeUnit& unit = natives_[unitId];
  // A native ad already held is shown at once if asked, and the result follows from the pump as
  // true, with no new draw.
  if (unit.state == LoadState::Ready) {
    if (autoShow) ShowNative(unitId, *autoShow);
    if (result) Schedule(0.0, [this, result] { PostCallback([result] { result(true); }); });
    return;
  }
  const PlacementSettings p = settings_.ForUnit(unitId);
  // For a silent placement `result` is never called, and the unit keeps its state.
  if (!p.loadReports) return;
  const bool fills = Draw(p.fillRate);
  unit.state = LoadState::Loading;
  // Unlike the full-screen formats, a second load during the first takes over. If the first has
  // serial 1 and the second 2, the first step finds 2, reports false and leaves the unit alone;
  // the second step decides the state.
  const uint64_t serial = ++unit.load;
  Schedule(p.loadDelay, [this, unitId, serial, fills, autoShow, result] {
    NativeUnit& u = natives_[unitId];
    if (u.load != serial || u.state != LoadState::Loading) {
      // Superseded by a destroy or a newer load: it still reports, as failed.
      if (result) PostCallback([result] { result(false); });
      return;
    }
    u.state = fills ? LoadState::Ready : LoadState::Idle;
    // The state must be Ready before this call, as ShowNative refuses a unit in any other state.
    // An automatic show counts in the show stats like a direct one.
    if (fills && autoShow) ShowNative(unitId, *autoShow);
    if (result) PostCallback([result, fills] { result(fills); });
  });
}

bool SimulatedAdSdk::IsNativeReady(const std::string& unitId) const {
  const auto it = natives_.find(unitId);
  return it != natives_.end() && it->second.state == LoadState::Ready;
}

void SimulatedAdSdk::ShowNative(const std::string& unitId, const NativePlacement& where) {
  ++stats_[unitId].shows;
  NativeUnit& unit = natives_[unitId];
  // Stored even when the show is refused, so Native reports the last requested place. Storing it
  // doesn't bring the ad up once it loads; that takes another show or an autoShow.
  unit.where = where;
  if (unit.state != LoadState::Ready) {
    engine::Log::Info("SimulatedAdSdk: native " + unitId + " is not loaded; not shown");
    return;
  }
  // The state stays Ready, so the same ad can be shown again elsewhere until DestroyNative.
  unit.visible = true;
  if (presenter_) presenter_->ShowNative(unitId, where.box, where.style);
}

void SimulatedAdSdk::DestroyNative(const std::string& unitId) {
  NativeUnit& unit = natives_[unitId];
  // Noted before the flag is cleared, so the presenter is told to hide only what was visible.
  const bool wasVisible = unit.visible;
  unit.visible = false;
  unit.state = LoadState::Idle;
  ++unit.load;  // a load in flight no longer counts
  if (wasVisible && presenter_) presenter_->HideNative(unitId);
}

// ---- Splash

void SimulatedAdSdk::ShowSplash(const std::string& unitId) {
  // A splash needs no load and reports nothing back. It leaves showing_ alone, so it neither
  // blocks a full-screen ad nor appears in IsShowingFullScreen.
  ++splashShows_;
  ++stats_[unitId].shows;
  lastSplashUnit_ = unitId;
  engine::Log::Info("SimulatedAdSdk: splash " + unitId);
  const PlacementSettings p = settings_.ForUnit(unitId);
  if (presenter_)
    presenter_->ShowFullScreen(
        {AdFormat::Splash, unitId, p.showSeconds}, [] {}, [](FullScreenEnd) {});
}

// ---- Foreground

void SimulatedAdSdk::SetForegroundListener(std::shared_ptr<ForegroundListener> listener) {
  std::lock_guard<std::mutex> lock(foregroundMutex_);
  foregroundListener_ = std::move(listener);
}

// Reports only a return after a loss: the focus changes false, false, true, true give one notice,
// and gaining focus without an earlier loss gives none.
void SimulatedAdSdk::OnFocusChanged(bool hasFocus) {
  std::shared_ptr<ForegroundListener> listener;
  {
    std::lock_guard<std::mutex> lock(foregroundMutex_);
    if (!hasFocus) {
      inBackground_ = true;
      return;
    }
    if (!inBackground_) return;
    inBackground_ = false;
    // Copied under the lock and called without it, so the listener may itself use InBackground or
    // SetForegroundListener without a deadlock.
    listener = foregroundListener_;
  }
  if (!listener) return;
  // Goes straight to thread_ and not through PostCallback, because posted_ belongs to the main
  // thread and focus changes may come from others. The wait below applies whatever SetDeliveryWait
  // says, and also covers calls queued earlier.
  thread_.Post([listener] { listener->OnForeground(); });
  if (!thread_.WaitIdle()) engine::Log::Warning("SimulatedAdSdk: the foreground notice still running after 2 s");
}

bool SimulatedAdSdk::InBackground() const {
  std::lock_guard<std::mutex> lock(foregroundMutex_);
  return inBackground_;
}

}  // namespace ringfall::ads::sdk
