#include "ads/ad_show_listener.h"

#include "engine/core/log.h"

namespace OrvoGames::ad {

bool AdShowListener::Live(const char* method, const std::string& codeID) const {
  if (scope.IsLive()) return true;
  engine::Log::Info(std::string("AdShowListener ") + method + " codeID:" + codeID +
                    " dropped: what asked for the ad is gone");
  return false;
}

void AdShowListener::onAdClicked(const std::string& codeID) {
  engine::Log::Info("AdShowListener onAdClicked codeID:" + codeID);
  if (onAdClickedListener && Live("onAdClicked", codeID)) onAdClickedListener(codeID);
}

void AdShowListener::onAdShow(const std::string& codeID) {
  engine::Log::Info("AdShowListener onAdShow codeID:" + codeID);
  if (onAdShowListener && Live("onAdShow", codeID)) onAdShowListener(codeID);
}

void AdShowListener::onDissmiss(const std::string& codeID) {
  engine::Log::Info("AdShowListener onDissmiss codeID:" + codeID);
  if (onDissmissListener && Live("onDissmiss", codeID)) onDissmissListener(codeID);
}

void AdShowListener::onError(const std::string& codeID, const std::string& message) {
  engine::Log::Info("AdShowListener onError codeID:" + codeID + ", message:" + message);
  if (onErrorListener && Live("onError", codeID)) onErrorListener(codeID, message);
}

void AdShowListener::onComplete(const std::string& codeID) {
  engine::Log::Info("AdShowListener onComplete codeID:" + codeID);
  if (onCompleteListener && Live("onComplete", codeID)) onCompleteListener(codeID);
}

void AdShowListener::onClose(const std::string& codeID) {
  engine::Log::Info("AdShowListener onClose codeID:" + codeID);
  if (onCloseListener && Live("onClose", codeID)) onCloseListener(codeID);
}

}  // namespace OrvoGames::ad
