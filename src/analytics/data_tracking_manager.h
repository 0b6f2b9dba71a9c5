#pragma once
// DataTrackingManager: the one entry point for analytics. Every event goes
// to each registered tracker (the own event tracker) and to the three
// analytics SDK stand-ins. A persistent single instance; trackEvent may be
// called from any thread (ad SDK callbacks arrive on their own threads).

#include <cstdint>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "analytics/data_tracker.h"
#include "analytics/track_params.h"
#include "analytics/tracking_settings.h"
#include "platform/singleton_component.h"
#include "platform/type_name.h"

namespace OrvoGames::Tracking {

class DataTrackingManager : public ringfall::platform::SingletonComponent<DataTrackingManager> {
 public:
  static constexpr const char* TypeName() { return "DataTrackingManager"; }

  // Key of the event counter SDK; taken from the app settings when empty.
  static inline std::string TrackingIOKey;

  TrackingSettings appConfig;
  std::string _appFlyersKey;  // empty: the install attribution SDK is off

  // Called once by the configuration owner when the scene starts.
  void Init(const TrackingSettings& settings);
  // Starts the SDKs and tracks "EnterGame" and "Base_StartGame".
  void Init(const std::string& usageAnalyticsKey, const std::string& channel, const std::string& appFlyersKey);

  // Adds a tracker under its type; a second of the same type is refused
  // with an error line. The tracker must outlive its registration.
  template <class T>
  bool RegisterTracker(T* tracker) {
    return RegisterTracker(std::type_index(typeid(T)), ringfall::platform::TypeNameOf<T>(), tracker);
  }
  bool RegisterTracker(std::type_index type, const std::string& typeName, DataTracker* tracker);
  template <class T>
  bool HasTracker() const {
    return HasTracker(std::type_index(typeid(T)));
  }
  bool HasTracker(std::type_index type) const;
  void UnregisterTracker(DataTracker* tracker);
  size_t trackerCount() const;

  void trackEvent(const std::string& eventName) { trackEvent(eventName, nullptr); }
  void trackEvent(const std::string& eventName, const TrackParams& parameters) { trackEvent(eventName, &parameters); }
  void trackEvent(const std::string& eventName, const TrackParams* parameters);
  void trackLevel(const std::string& type, const std::string& level);

  // The app gained (true) or lost the input focus.
  void OnApplicationFocus(bool hasFocus);
  void OnDestroy() override;

 private:
  struct Registered {
    std::type_index type;
    DataTracker* tracker;
  };
  // The stored label, read once per frame on the main thread (a store read
  // costs more than the rest of an event).
  std::string UserLabel();

  mutable std::recursive_mutex mutex_;
  std::vector<Registered> trackers_;
  std::string label_;
  int labelFrame_ = -1;
  uint64_t labelRun_ = 0;
};

}  // namespace OrvoGames::Tracking
