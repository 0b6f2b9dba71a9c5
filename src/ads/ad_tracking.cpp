/*
 * Sends each ad event to the tracking manager, when there is one, and then to the observers with
 * the same name and parameters. The observer list is a single static shared by the process;
 * handles count up from 1 and are not reused after a removal.
 */
#include "ads/ad_tracking.h"

#include "analytics/data_tracking_manager.h"
#include "analytics/track_params.h"
#include "engine/core/log.h"
#include "engine/frame/main_thread.h"

namespace ringfall::ads {
namespace {

struct Observers {
  std::vector<std::pair<int, AdEventObserver>> list;
  int next = 1;
};

Observers& ObserverList() {
  static Observers o;
  return o;
}

}  // namespace

void AdTracking::Track(const std::string& eventName, const AdEventParams* params) {
  if (!engine::MainThread::IsCurrent()) {
    engine::Log::Error("AdTracking: " + eventName + " tracked off the main thread; dropped");
    return;
  }
  if (auto* manager = OrvoGames::Tracking::DataTrackingManager::Instance()) {
    OrvoGames::Tracking::TrackParams tracked;
    if (params) {
      for (const auto& [key, value] : *params) tracked.Set(key, value);
    }
    manager->trackEvent(eventName, params ? &tracked : nullptr);
  }
  // Works on a copy, so an observer may add or remove observers while it runs. One removed during
  // the loop still gets this event.
  const auto list = ObserverList().list;
  for (const auto& [handle, observer] : list) observer(eventName, params);
}

int AdTracking::AddObserver(AdEventObserver observer) {
  Observers& o = ObserverList();
  o.list.emplace_back(o.next, std::move(observer));
  return o.next++;
}

void AdTracking::RemoveObserver(int handle) {
  std::erase_if(ObserverList().list, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace ringfall::ads
