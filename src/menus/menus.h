#pragma once
// menus: the menus and the meta-game. The menu router `MenuRouter` opens and
// closes the panels, one component each (home, in-round overlay, shop with
// its skin and gift pages, stamina top-up, settings, records, privacy,
// pause, message box, skin progress, hell mode, daily rewards, revive
// offer, VIP, notices, floating tip); beside them the rules behind them
// (stamina clock, gift purchases, daily login grant, skin unlocks and looks,
// hell stage numbers, offer timers, sound settings), the widget kit the
// panels are built with and the ball's skin models.
//
// Calls the engine (scene, widgets, clock), the profile and tables (profile,
// data), localisation (i18n), the ball controller `mc` and its round
// interfaces (ball), and the device services (platform). The tower and the
// ad layer are reached only through what the scene assembly sets:
// MenuRouter::links, the router's rewarded videos and its banner.

#include "menus/menu_router.h"
#include "menus/menu_scene.h"
