#pragma once
// AdShowListener: how a shown ad reports back, six optional handlers. Here
// closed means the ad ended (for a rewarded video: with the reward earned),
// dismissed that a rewarded video was closed without the reward, failed that
// it failed to play, shown that it started. Each Report method logs and runs
// its handler when set and the listener's scope is still live. Main thread
// only.

#include <memory>
#include <string>

#include "ads/listener_scope.h"
#include "ads/multicast_callback.h"

namespace ringfall::ads {

class AdShowListener {
 public:
  UnitCallback onClicked;
  UnitCallback onShown;
  UnitCallback onDismissed;
  UnitMessageCallback onFailed;
  UnitCallback onCompleted;
  UnitCallback onClosed;
  // Unbound until the ad manager binds it to the scene that asks for the ad.
  ListenerScope scope;

  void ReportClicked(const std::string& unitId);
  void ReportShown(const std::string& unitId);
  void ReportDismissed(const std::string& unitId);
  void ReportFailed(const std::string& unitId, const std::string& message);
  void ReportCompleted(const std::string& unitId);
  void ReportClosed(const std::string& unitId);

 private:
  bool Live(const char* method, const std::string& unitId) const;
};

}  // namespace ringfall::ads
