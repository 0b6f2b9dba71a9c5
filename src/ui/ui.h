#pragma once
// ui: the menus and the meta-game. Owns the menu controller `UI` and its
// panels (home, in-round overlay, shop with its skin and gift pages, top-up,
// settings, pause, message box, skin progress, hell-mode stage list,
// seven-day rewards, revive offer, floating tip), the rules behind them
// (stamina clock, gift purchases, daily login grant, skin unlocks and looks,
// hell stage numbers, offer timers, sound settings) and the ball's skin
// models.
//
// Calls the engine (scene, widgets, prefs, clock), the profile and tables
// (data), localisation (i18n), the ball controller `BallController` and its round
// interfaces (ball), and the device services (platform). The tower is
// reached only through UI::links.

#include "ui/menu_controller.h"
#include "ui/menu_scene.h"
