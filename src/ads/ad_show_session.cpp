/*
 * Sits between an ad adapter and the caller's listener and reduces the adapter's reports to one
 * orderly show. Listen builds the listener the adapter gets; the closed, dismissed and failed
 * handlers all meet in End, which passes on the first result. Two flags carry the state: shown
 * stops a second opening, finished locks in the result.
 */
#include "ads/ad_show_session.h"

#include "engine/core/log.h"

namespace ringfall::ads {

const char* AdKindName(AdKind kind) { return kind == AdKind::RewardedVideo ? "rewarded video" : "interstitial"; }

const char* AdShowEndName(AdShowEnd end) {
  switch (end) {
    case AdShowEnd::Closed:
      return "closed";
    case AdShowEnd::Dismissed:
      return "dismissed";
    case AdShowEnd::Failed:
      return "failed";
  }
  return "closed";
}

// Each handler holds its own copy of the shared pointer, so the session lives at least as long as
// the returned listener.
std::shared_ptr<AdShowListener> AdShowSession::Listen(std::shared_ptr<AdShowSession> session) {
  // Unbound: the session belongs to the ad manager; the caller's listener
  // keeps its own scope.
  auto listener = std::make_shared<AdShowListener>();
  listener->onShown += [session](const std::string& unit) {
    // A start reported after the result is dropped as well.
    if (session->shown || session->finished) return;
    session->shown = true;
    if (session->inner) session->inner->ReportShown(unit);
    if (session->opened) session->opened();
  };
  // Clicks check neither flag: several clicks, or one after the end, still reach the caller.
  listener->onClicked += [session](const std::string& unit) {
    if (session->inner) session->inner->ReportClicked(unit);
  };
  listener->onCompleted += [session](const std::string& unit) {
    if (!session->finished && session->inner) session->inner->ReportCompleted(unit);
  };
  listener->onClosed += [session](const std::string& unit) { session->End(AdShowEnd::Closed, unit, ""); };
  listener->onDismissed += [session](const std::string& unit) { session->End(AdShowEnd::Dismissed, unit, ""); };
  listener->onFailed += [session](const std::string& unit, const std::string& message) {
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
  // Set before calling out, so an end reported from inside a handler takes the warning branch
  // above.
  finished = true;
  if (inner) {
    switch (end) {
      case AdShowEnd::Closed:
        inner->ReportClosed(unit);
        break;
      case AdShowEnd::Dismissed:
        inner->ReportDismissed(unit);
        break;
      case AdShowEnd::Failed:
        inner->ReportFailed(unit, message);
        break;
    }
  }
  if (ended) ended(end);
}

}  // namespace ringfall::ads
