#pragma once
// AdShowListener: how a shown ad reports back, six optional handlers. Here
// ReportClosed means the ad ended (for a rewarded video: with the reward earned),
// ReportDismissed that a rewarded video was closed without the reward, ReportFailed
// that it failed to play, ReportShown that it started. Each method logs and
// runs its handler when set and the listener's scope is still live. Main
// thread only.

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

  void ReportClicked(const std::string& codeID);
  void ReportShown(const std::string& codeID);
  void ReportDismissed(const std::string& codeID);
  void ReportFailed(const std::string& codeID, const std::string& message);
  void ReportCompleted(const std::string& codeID);
  void ReportClosed(const std::string& codeID);

 private:
  bool Live(const char* method, const std::string& codeID) const;
};

}  // namespace ringfall::ads
