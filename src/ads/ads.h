#pragma once
// ads: advertising. Owns the ad manager (AdManager: preloads, readiness,
// full-screen shows by position, the banner), its adapter over the ad
// platform (MediationAdAdapter), the show listeners, the native, splash and re-entry ads (NativeAdPlugin,
// SplashPlugin, ReenterAd), and the rewarded-video prompt (PuzzleADManager).
// ads/sdk holds the typed ad-platform interface (AdPlatform) and the
// simulated SDK that implements it; ads/desktop shows its ads in the window.
// Calls the engine (scene, tasks, prefs, device, widgets), platform (single instances, the main-thread dispatcher),
// config (the ad settings), analytics (the tracking manager), util, and the
// few interfaces it serves or shows through: the ball's IRoundAds, the
// red-packet client's listener and balance, the menus' floating tip. The
// platform's callbacks reach game state only on the main thread.
//
// Entry points for the rest of the game:
//   ConnectAdsToConfig()                           at start-up
//   RoundAds (an IRoundAds)                        mc.ads and UI.ads
//   PuzzleADManager::RedPacketListener()           the red-packet client's listener
//   InstallDesktopAdPresenter()                    windowed runs (ads on screen)
//   PuzzleADManager::ShowRewardVideoForResult(...)  ad result codes for the menus
//   AdManager::SetFullScreenObserver(...)           an ad covers the round
//   RoundFreeze::Connect(menu)                      (the "ads" scene step does it)
//   NativeAdPlugin::GetInstance().ShowNativeByArea / HideNative   finish screen
//   engine::AppLifecycle::OnFocusChanged(bool)      window focus: the platform's
//                                                  return to the foreground

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "ads/ad_show_listener.h"
#include "ads/ad_show_session.h"
#include "ads/ad_tracking.h"
#include "ads/ads_start.h"
#include "ads/application_state_listener.h"
#include "ads/listener_scope.h"
#include "ads/mediation_ad_adapter.h"
#include "ads/native_ad_box.h"
#include "ads/native_ad_plugin.h"
#include "ads/puzzle_ad_manager.h"
#include "ads/reenter_ad.h"
#include "ads/round_ads.h"
#include "ads/round_freeze.h"
#include "ads/splash_plugin.h"
#include "ads/tt_listener.h"
