#pragma once
// Small shared helpers of the game (namespace OrvoGames::Utils): millisecond
// Unix time, the stored A/B label, a log-line form of string dictionaries,
// first-letter capitals, screen size, numeric version comparison and the
// device id for reports. They read the engine's clock, preferences and device
// and own no state; any game folder may call them.

#include "util/device_utils.h"
#include "util/game_utils.h"
#include "util/version_compare.h"
