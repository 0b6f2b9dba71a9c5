#pragma once
// tower: the level's tower. Owns the tower controller `TowerController` (level
// construction from the level and hell tables, the pole, pickup placement,
// layer dressing, the turning under the player's drag), the layer patterns
// as data (layer_pattern, layer_library, layer_factory), themes and
// palettes (Theme, ChangeThemes, colorManager), the pole clipper
// (MeshClipFunctions), the screen-fitting components and the game scene's
// builder (game_scene).
//
// May call the engine (scene, input, physics, geometry, render, UI scaler,
// storage), data (tables, profile) and platform (single instances, device
// services). TowerController reaches the ball, the menu and the camera only through
// IRoundHooks (round_hooks.h): in the game scene BallRoundHooks (ball_link.h)
// serves it over `BallController` and `MainCamera`, and the ball sees the tower through
// its ITowerAccess; without a ball LocalRoundHooks keeps the round state in
// fields. Only ball_link, game_scene and the frame step (for the performance
// recorder's ball::PerfMarks) include ball/.

#include "ball/perf_marks.h"
#include "tower/ball_link.h"
#include "tower/tower_controller.h"
#include "tower/bg_size_control.h"
#include "tower/canvas_fix.h"
#include "tower/change_themes.h"
#include "tower/layer_dressing.h"
#include "tower/layer_library.h"
#include "tower/layer_pattern.h"
#include "tower/level_rules.h"
#include "tower/mesh_clip_functions.h"
#include "tower/pickup_placement.h"
#include "tower/ring_geometry.h"
#include "tower/ring_segment.h"
#include "tower/round_hooks.h"
#include "tower/theme.h"
#include "tower/texture_changer.h"
#include "tower/theme_type.h"
#include "tower/color_manager.h"
#include "tower/game_scene.h"
