#include "analytics/data_tracking_manager.h"

#include <exception>

#include "analytics/dictionary_log_text.h"
#include "analytics/event_counter_sdk.h"
#include "analytics/event_ids.h"
#include "analytics/install_attribution_sdk.h"
#include "analytics/orvo_data_tracker.h"
#include "analytics/usage_analytics_sdk.h"
#include "config/secret_mask.h"
#include "config/user_label.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/main_thread.h"

namespace OrvoGames::Tracking {

void DataTrackingManager::Init(const TrackingSettings& settings) {
  {
    // Stored first, because the other Init reads its counter key and application id from
    // appConfig.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    appConfig = settings;
  }
  Init(settings.talkingDataKey, settings.channelID, settings.appFlyersKey);
}

void DataTrackingManager::Init(const std::string& usageAnalyticsKey, const std::string& channel,
                               const std::string& appFlyersKey) {
  UsageAnalyticsSdk::SetLogEnabled(true);
  UsageAnalyticsSdk::SessionStarted(usageAnalyticsKey, channel);
  UsageAnalyticsSdk::SetExceptionReportEnabled(true);

  std::string counterKey;
  std::string applicationID;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A key already set in TrackingIOKey wins over the app settings. The local copies let the SDK
    // calls below run without the lock.
    if (TrackingIOKey.empty()) TrackingIOKey = appConfig.trackingIOKey;
    counterKey = TrackingIOKey;
    applicationID = appConfig.applicationID;
  }
  engine::Log::Info("TrackingIO Key:" + Config::MaskSecret(counterKey));
  if (!counterKey.empty()) EventCounterSdk::Init(counterKey, channel);

  // Sent before the attribution key is stored: while _appFlyersKey is still empty, trackEvent
  // leaves out the attribution SDK, which is started only further down. The counter SDK is already
  // running if it has a key.
  trackEvent(EventIds::EnterGame);
  OrvoDataTracker::trackBase(EventIds::Base_StartGame);

  if (!appFlyersKey.empty()) {
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      _appFlyersKey = appFlyersKey;
    }
    InstallAttributionSdk::SetKey(appFlyersKey);
    InstallAttributionSdk::SetAppId(applicationID);
    // Without a game object there is no object name to pass on, so the type name is used.
    InstallAttributionSdk::Init(appFlyersKey, gameObject() ? name() : std::string(TypeName()));
  }
}

// Null is refused without a log line. The check for a taken type and the insertion share one lock,
// so two threads cannot both add the same type.
bool DataTrackingManager::RegisterTracker(std::type_index type, const std::string& typeName, DataTracker* tracker) {
  if (!tracker) return false;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bool taken = false;
    for (const Registered& r : trackers_) taken = taken || r.type == type;
    if (!taken) {
      trackers_.push_back({type, tracker});
      return true;
    }
  }
  engine::Log::Error("Tracker [" + typeName + "] has been registered!");
  return false;
}

bool DataTrackingManager::HasTracker(std::type_index type) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (const Registered& r : trackers_) {
    if (r.type == type) return true;
  }
  return false;
}

// Matches by pointer; an unknown one changes nothing. Since trackEvent and trackLevel hold the
// mutex while they call trackers, no other thread is still inside this tracker through them once
// this returns.
void DataTrackingManager::UnregisterTracker(DataTracker* tracker) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::erase_if(trackers_, [tracker](const Registered& r) { return r.tracker == tracker; });
}

size_t DataTrackingManager::trackerCount() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return trackers_.size();
}

void DataTrackingManager::trackEvent(const std::string& eventName, const TrackParams* parameters) {
  std::string line;
  line.reserve(128);
  line += "+++++++++++++++++++++trackEvent:";
  line += eventName;
  line += ", jsonParams:";
  if (parameters) line += DictionaryLogText(*parameters);
  engine::Log::Info(line);
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string label = UserLabel();
  // By index: a tracker may unregister while it handles the event.
  for (size_t i = 0; i < trackers_.size(); ++i) {
    DataTracker* tracker = trackers_[i].tracker;
    try {
      tracker->trackEvent(eventName, label, parameters);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[Tracking] a tracker failed on ") + eventName + ": " + e.what());
    } catch (...) {
      engine::Log::Error("[Tracking] a tracker failed on " + eventName);
    }
  }
  if (!parameters) {
    UsageAnalyticsSdk::OnEvent(eventName);
  } else {
    UsageAnalyticsSdk::OnEvent(eventName, label, *parameters);
  }
  if (!TrackingIOKey.empty()) EventCounterSdk::SetEvent(eventName);
  if (!_appFlyersKey.empty()) InstallAttributionSdk::TrackEvent(eventName, parameters ? *parameters : TrackParams());
}

std::string DataTrackingManager::UserLabel() {
  if (!engine::MainThread::IsCurrent()) return Config::ReadUserLabel().value_or("");
  if (labelFrame_ != engine::Time::frameCount || labelRun_ != engine::Engine::runId()) {
    label_ = Config::ReadUserLabel().value_or("");
    labelFrame_ = engine::Time::frameCount;
    labelRun_ = engine::Engine::runId();
  }
  return label_;
}

// Levels go to the registered trackers only; no SDK is called.
void DataTrackingManager::trackLevel(const std::string& type, const std::string& level) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (size_t i = 0; i < trackers_.size(); ++i) {
    DataTracker* tracker = trackers_[i].tracker;
    try {
      tracker->trackLevel(type, level);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[Tracking] a tracker failed on a level event: ") + e.what());
    } catch (...) {
      engine::Log::Error("[Tracking] a tracker failed on a level event");
    }
  }
}

// Goes through trackBase, not trackEvent, so the SDKs see no focus changes.
void DataTrackingManager::OnApplicationFocus(bool hasFocus) {
  OrvoDataTracker::trackBase(hasFocus ? EventIds::Base_Reception : EventIds::Base_Backstage);
}

void DataTrackingManager::OnDestroy() {
  UsageAnalyticsSdk::SessionStopped();
  engine::Log::Info("onDestroy");
}

}  // namespace OrvoGames::Tracking
