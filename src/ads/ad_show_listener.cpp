#include "ads/ad_show_listener.h"

#include "engine/core/log.h"

namespace ringfall::ads {

bool AdShowListener::Live(const char* method, const std::string& codeID) const {
  if (scope.IsLive()) return true;
  engine::Log::Info(std::string("AdShowListener ") + method + " codeID:" + codeID +
                    " dropped: what asked for the ad is gone");
  return false;
}

void AdShowListener::ReportClicked(const std::string& codeID) {
  engine::Log::Info("AdShowListener onAdClicked codeID:" + codeID);
  if (onClicked && Live("onAdClicked", codeID)) onClicked(codeID);
}

void AdShowListener::ReportShown(const std::string& codeID) {
  engine::Log::Info("AdShowListener onAdShow codeID:" + codeID);
  if (onShown && Live("onAdShow", codeID)) onShown(codeID);
}

void AdShowListener::ReportDismissed(const std::string& codeID) {
  engine::Log::Info("AdShowListener onDissmiss codeID:" + codeID);
  if (onDismissed && Live("onDissmiss", codeID)) onDismissed(codeID);
}

void AdShowListener::ReportFailed(const std::string& codeID, const std::string& message) {
  engine::Log::Info("AdShowListener onError codeID:" + codeID + ", message:" + message);
  if (onFailed && Live("onError", codeID)) onFailed(codeID, message);
}

void AdShowListener::ReportCompleted(const std::string& codeID) {
  engine::Log::Info("AdShowListener onComplete codeID:" + codeID);
  if (onCompleted && Live("onComplete", codeID)) onCompleted(codeID);
}

void AdShowListener::ReportClosed(const std::string& codeID) {
  engine::Log::Info("AdShowListener onClose codeID:" + codeID);
  if (onClosed && Live("onClose", codeID)) onClosed(codeID);
}

}  // namespace ringfall::ads
