/*
 * Turns the adapter's raw reports into one orderly show for the caller. Listen builds a listener
 * whose handlers all share the session; shown lets the first opening through, and End accepts one
 * final result and drops the rest. At each stage the caller's listener hears first, then the
 * manager's callback.
 */
#include "ads/ad_show_session.h"

#include "engine/core/log.h"

namespace OrvoGames::ad {

const char* AdKindName(AdKind kind) { return kind == AdKind::RewardedVideo ? "rewarded video" : "interstitial"; }

const char* AdShowEndName(AdShowEnd end) {
  switch (end) {
    case AdShowEnd::Closed: return "closed";
    case AdShowEnd::Dismissed: return "dismissed";
    case AdShowEnd::Failed: return "failed";
  }
  return "closed";
}

// The handlers hold the session by shared_ptr, so it lives as long as the returned listener does.
// The session keeps no pointer back to that listener, which would make a cycle that never frees.
std::shared_ptr<AdShowListener> AdShowSession::Listen(std::shared_ptr<AdShowSession> session) {
  // Unbound: the session belongs to the ad manager; the caller's listener
  // keeps its own scope.
  auto listener = std::make_shared<AdShowListener>();
  listener->onAdShowListener += [session](const std::string& unit) {
    // An opening reported after the end is dropped as well; otherwise the manager would count an
    // ad as open with no end left to uncount it.
    if (session->shown || session->finished) return;
    session->shown = true;
    if (session->inner) session->inner->onAdShow(unit);
    if (session->opened) session->opened();
  };
  listener->onAdClickedListener += [session](const std::string& unit) {
    if (session->inner) session->inner->onAdClicked(unit);
  };
  listener->onCompleteListener += [session](const std::string& unit) {
    // Completion counts only before the end, while clicks above are passed on at any time.
    if (!session->finished && session->inner) session->inner->onComplete(unit);
  };
  listener->onCloseListener += [session](const std::string& unit) { session->End(AdShowEnd::Closed, unit, ""); };
  listener->onDissmissListener += [session](const std::string& unit) {
    session->End(AdShowEnd::Dismissed, unit, "");
  };
  listener->onErrorListener += [session](const std::string& unit, const std::string& message) {
    session->End(AdShowEnd::Failed, unit, message);
  };
  return listener;
}

void AdShowSession::End(AdShowEnd end, const std::string& unit, const std::string& message) {
  if (finished) {
    engine::Log::Warning(std::string("Ad show at ") + position + " already ended; a later " + AdShowEndName(end) +
                         " report is ignored");
    return;
  }
  // Set before any handler runs, so a report made from inside one of them meets the check above
  // instead of ending the show twice.
  finished = true;
  if (inner) {
    switch (end) {
      case AdShowEnd::Closed: inner->onClose(unit); break;
      case AdShowEnd::Dismissed: inner->onDissmiss(unit); break;
      case AdShowEnd::Failed: inner->onError(unit, message); break;
    }
  }
  if (ended) ended(end);
}

}  // namespace OrvoGames::ad
