#include "app/window/focus_forward.h"

#include "analytics/data_tracking_manager.h"
#include "app/window/app_events.h"
#include "engine/device/app_lifecycle.h"

namespace ringfall::app {

void ForwardFocusToGame(bool inForeground) {
  // A repeated report (some window systems send one per window event) is no
  // new trip to the background.
  if (engine::AppLifecycle::hasFocus() == inForeground) return;
  engine::AppLifecycle::OnFocusChanged(inForeground);
  using OrvoGames::Tracking::DataTrackingManager;
  if (DataTrackingManager::IsInstantiated()) DataTrackingManager::Instance()->OnApplicationFocus(inForeground);
}

int ConnectFocusToGame() { return AppEvents::AddFocusHandler(ForwardFocusToGame); }

}  // namespace ringfall::app
