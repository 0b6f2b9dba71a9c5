#pragma once
// One show of a full-screen ad as the game sees it. The ad manager hands the
// adapter a session listener in place of the caller's: whatever the network
// reports, the caller gets at most one ReportShown and exactly one of ReportClosed,
// ReportDismissed or ReportFailed (later ones are logged and dropped), and the manager
// learns when the ad opened and how it ended. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_show_listener.h"

namespace ringfall::ads {

enum class AdKind { Interstitial, RewardedVideo };
// Closed: the ad ran to its end (a rewarded video: reward earned).
enum class AdShowEnd { Closed, Dismissed, Failed };

const char* AdKindName(AdKind kind);
const char* AdShowEndName(AdShowEnd end);

struct AdShowSession {
  AdKind kind = AdKind::Interstitial;
  std::string position;
  std::shared_ptr<AdShowListener> inner;  // the caller's listener, may be null
  std::function<void()> opened;           // after the first ReportShown
  std::function<void(AdShowEnd)> ended;   // after the final result reached the caller
  bool shown = false;
  bool finished = false;

  // The listener to give the adapter.
  static std::shared_ptr<AdShowListener> Listen(std::shared_ptr<AdShowSession> session);
  void End(AdShowEnd end, const std::string& unit, const std::string& message);
};

}  // namespace ringfall::ads
