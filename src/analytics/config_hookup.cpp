/*
 * Carries app settings into tracking and keeps the reporting switches in step with the published
 * remote configuration. ConnectToConfiguration fills the start-up hook and registers Apply as
 * listener; Apply then publishes the three switches or, for a null record, withdraws them.
 */
#include "analytics/config_hookup.h"

#include "analytics/data_tracking_manager.h"
#include "analytics/tracking_switches.h"
#include "config/config_consumers.h"
#include "config/game_config_helper.h"

namespace OrvoGames::Tracking {
namespace {

// Handle of the current subscription; 0 means none yet.
int g_listener = 0;

void Apply(const std::shared_ptr<const Config::IGameConfig>& config) {
  if (!config) {
    TrackingSwitches::Unpublish();
    return;
  }
  TrackingSwitches::Publish({.openErrorReport = config->shouldOpenErrorReport(),
                             .openDataTracker = config->shouldOpenDataTracker(),
                             .openDataTrackerBase = config->shouldOpenDataTrackerBase()});
}

}  // namespace

TrackingSettings SettingsFrom(const BuildTools::Config::AppConfig& app) {
  TrackingSettings settings;
  settings.talkingDataKey = app.GetLocalizedConfig().talkingDataKey;
  settings.channelID = app.channelID;
  settings.appFlyersKey = app.appFlyersKey;
  settings.trackingIOKey = app.trackingIOKey;
  settings.applicationID = app.applicationID;
  return settings;
}

void ConnectToConfiguration() {
  ::Config::ConfigConsumers::Get().startTracking = [](const BuildTools::Config::AppConfig& app) {
    if (DataTrackingManager* manager = DataTrackingManager::Instance()) manager->Init(SettingsFrom(app));
  };
  // Without this removal a second call would leave two listeners, and Apply would run twice per
  // publication.
  if (g_listener != 0) Config::GameConfigHelper::RemovePublishedListener(g_listener);
  g_listener = Config::GameConfigHelper::AddPublishedListener(Apply);
  // Covers a configuration that was published before the listener was added.
  Apply(Config::GameConfigHelper::GetRemoteConfig<Config::IGameConfig>());
}

}  // namespace OrvoGames::Tracking
