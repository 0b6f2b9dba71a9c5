#pragma once
// platform (namespace ringfall::platform): the game's glue to the engine's
// platform. Owns the single-instance bases (SingletonManager,
// SingletonComponent), the main-thread dispatcher, and the device services
// (vibration.h, store_rating_prompt.h). Calls only the engine.

#include "platform/dispatch_queue.h"
#include "platform/main_thread_dispatcher.h"
#include "platform/singleton_component.h"
#include "platform/singleton_manager.h"
#include "platform/store_rating_prompt.h"
#include "platform/type_name.h"
#include "platform/vibration.h"
