#pragma once
// The ad code's way to the trackers: every ad event goes through Track,
// which hands it to the tracking manager (DataTrackingManager.trackEvent).
// Observers see each event as it is sent (tests, the debug overlay). Main
// thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ringfall::ads {

using AdEventParams = std::vector<std::pair<std::string, std::string>>;
using AdEventObserver = std::function<void(const std::string& eventName, const AdEventParams* params)>;

class AdTracking {
 public:
  static void Track(const std::string& eventName, const AdEventParams* params = nullptr);
  static void Track(const std::string& eventName, const AdEventParams& params) { Track(eventName, &params); }

  static int AddObserver(AdEventObserver observer);
  static void RemoveObserver(int handle);
};

}  // namespace ringfall::ads
