#pragma once
// AdShowListener: how a shown ad reports back, six optional handlers. Here
// onClose means the ad ended (for a rewarded video: with the reward earned),
// onDissmiss that a rewarded video was closed without the reward, onError
// that it failed to play, onAdShow that it started. Each method logs and
// runs its handler when set and the listener's scope is still live. Main
// thread only.

#include <memory>
#include <string>

#include "ads/listener_scope.h"
#include "ads/tt_listener.h"

namespace OrvoGames::ad {

class AdShowListener {
 public:
  TTListenerParams1 onAdClickedListener;
  TTListenerParams1 onAdShowListener;
  TTListenerParams1 onDissmissListener;
  TTListenerParams2 onErrorListener;
  TTListenerParams1 onCompleteListener;
  TTListenerParams1 onCloseListener;
  // Unbound until the ad manager binds it to the scene that asks for the ad.
  ListenerScope scope;

  void onAdClicked(const std::string& codeID);
  void onAdShow(const std::string& codeID);
  void onDissmiss(const std::string& codeID);
  void onError(const std::string& codeID, const std::string& message);
  void onComplete(const std::string& codeID);
  void onClose(const std::string& codeID);

 private:
  bool Live(const char* method, const std::string& codeID) const;
};

}  // namespace OrvoGames::ad
