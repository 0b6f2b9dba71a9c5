#pragma once
// Remote configuration: the configuration document (loaded from the server,
// else the local copy "Configs/GameConfig/GameConfig"), the per-player A/B
// choice and its stored label, publishing, the configuration records, the
// app settings "Configs/AppConfig", and the configuration owner that hands
// the result onward through ConfigConsumers. Every outside document is read
// by the tolerant JsonReader. Calls the engine (log, resources, prefs,
// device, tasks, HTTP) and platform's single-instance
// base; it never calls the subsystems it configures except through
// ConfigConsumers and the published-configuration listeners. The condition
// language (eval_utils.h) lives here too.

#include "config/ad_config.h"
#include "config/app_config.h"
#include "config/config_consumers.h"
#include "config/config_endpoint.h"
#include "config/config_manager.h"
#include "config/default_game_config.h"
#include "config/game_config_group.h"
#include "config/game_config_helper.h"
#include "config/game_config_manager.h"
#include "config/i_game_config.h"
#include "config/orvo_game_config.h"
#include "config/server_group.h"
