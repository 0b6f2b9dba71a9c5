#pragma once
// Ties tracking to the configuration: the configuration owner's start-up
// starts the tracking manager with the app settings, and publishing the
// remote configuration switches the own event tracker, its base events and
// error reports as the published record says (withdrawing it switches them
// off again).

#include "analytics/tracking_settings.h"
#include "config/app_config.h"

namespace OrvoGames::Tracking {

// The tracking settings of the app settings, with the usage analytics key
// of the current language.
TrackingSettings SettingsFrom(const BuildTools::Config::AppConfig& app);

// Fills the configuration owner's tracking hook and follows publications.
// Main thread; a second call replaces the first.
void ConnectToConfiguration();

}  // namespace OrvoGames::Tracking
