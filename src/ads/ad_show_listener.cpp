/*
 * Turns every ad event into a log line and, when a handler is attached and the scope is live, into
 * a call of that handler. The Report methods share one shape: log first, test the handler, then
 * ask Live. Nothing is remembered between calls, so repeated or late events pass straight through
 * here; AdShowSession does that filtering.
 */
#include "ads/ad_show_listener.h"

#include "engine/core/log.h"

namespace ringfall::ads {

// Callers test their handler before calling this, so the drop is logged only for an event somebody
// had asked to hear about.
bool AdShowListener::Live(const char* method, const std::string& unitId) const {
  if (scope.IsLive()) return true;
  engine::Log::Info(std::string("AdShowListener ") + method + " codeID:" + unitId +
                    " dropped: what asked for the ad is gone");
  return false;
}

void AdShowListener::ReportClicked(const std::string& unitId) {
  engine::Log::Info("AdShowListener onAdClicked codeID:" + unitId);
  if (onClicked && Live("onAdClicked", unitId)) onClicked(unitId);
}

void AdShowListener::ReportShown(const std::string& unitId) {
  engine::Log::Info("AdShowListener onAdShow codeID:" + unitId);
  if (onShown && Live("onAdShow", unitId)) onShown(unitId);
}

void AdShowListener::ReportDismissed(const std::string& unitId) {
  engine::Log::Info("AdShowListener onDissmiss codeID:" + unitId);
  if (onDismissed && Live("onDissmiss", unitId)) onDismissed(unitId);
}

void AdShowListener::ReportFailed(const std::string& unitId, const std::string& message) {
  engine::Log::Info("AdShowListener onError codeID:" + unitId + ", message:" + message);
  if (onFailed && Live("onError", unitId)) onFailed(unitId, message);
}

void AdShowListener::ReportCompleted(const std::string& unitId) {
  engine::Log::Info("AdShowListener onComplete codeID:" + unitId);
  if (onCompleted && Live("onComplete", unitId)) onCompleted(unitId);
}

void AdShowListener::ReportClosed(const std::string& unitId) {
  engine::Log::Info("AdShowListener onClose codeID:" + unitId);
  if (onClosed && Live("onClose", unitId)) onClosed(unitId);
}

}  // namespace ringfall::ads
