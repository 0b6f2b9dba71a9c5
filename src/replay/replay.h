#pragma once
// replay: recording a run's input and playing it back. Owns the replay file
// (format, writer, defensive reader), the recorder and the player, the frame
// clock that holds time still within a frame, the named actions that reach
// the game without going through the pointer (the bot's button presses, the
// window's back key), and the end-of-run state a replay is checked against.
//
// Calls the engine (input seam, prefs, random, clock), the ball (round
// events, statics), the tower and the menu. Never includes SDL or GL: the
// program (src/app) drives it from its loops.

#include "replay/actions.h"
#include "replay/build_version.h"
#include "replay/frame_clock.h"
#include "replay/local_services.h"
#include "replay/player.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/run_state.h"
