#pragma once
// ads: advertising. Owns the ad manager (AdManager: preloads, readiness,
// full-screen shows by position, the banner), its adapter over the ad
// platform (MediationAdAdapter), the show listeners, the native, splash and
// re-entry ads (NativeAds, SplashAds, ReentryAds), the rewarded-ad
// prompt (RewardedAdPrompt) and the round's freeze while an ad covers it.
// ads/sdk holds the typed ad-platform interface (AdPlatform) and the
// simulated SDK that implements it; ads/desktop shows its ads in the window.
//
// Calls only lower folders: the engine (scene, tasks, prefs, device,
// widgets), platform (single instances, the main-thread dispatcher), config
// (the ad settings), analytics (the tracking manager), i18n (the tips) and
// util. The game around it comes in through small hooks the scene wiring
// fills: the menu's pause flag (RoundFreeze::Connect), the cash-reward
// client's balance and opening (RewardedAdPrompt::CashRewards); a prompt
// that finds no ad answers with the tip for its caller to show. The one
// exception is the wiring itself, ads_start.cpp, which belongs to the scene
// assembly. The platform's callbacks reach game state only on the main
// thread.
//
// Entry points for the rest of the game:
//   InstallAds(), ConnectAdsToConfig()             at start-up (scene wiring)
//   CashRewardAdListener()                         the red-packet client's listener
//   RoundAds                                       the round's ads (the ball, the menu)
//   RewardedAdPrompt::ShowRewardVideoForResult(...) ad result codes for the menus
//   InstallDesktopAdPresenter()                    windowed runs (ads on screen)
//   AdManager::SetFullScreenObserver(...)           an ad covers the round
//   RoundFreeze::Connect(menu, &pauseFlag)         (the "ads" scene step does it)
//   NativeAds::Instance().ShowOverArea / Hide        finish screen
//   engine::AppLifecycle::OnFocusChanged(bool)      window focus: the platform's
//                                                  return to the foreground

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "ads/ad_show_listener.h"
#include "ads/ad_show_session.h"
#include "ads/ad_tracking.h"
#include "ads/ads_start.h"
#include "ads/listener_scope.h"
#include "ads/mediation_ad_adapter.h"
#include "ads/multicast_callback.h"
#include "ads/native_ad_box.h"
#include "ads/native_ads.h"
#include "ads/reentry_ads.h"
#include "ads/rewarded_ad_prompt.h"
#include "ads/round_ads.h"
#include "ads/round_freeze.h"
#include "ads/splash_ads.h"
