#pragma once
// The engine: the platform the game runs on. It owns the scene (objects,
// components, transforms, templates, scene loads, handles), tasks, the frame
// loop and time, and hides SDL, GL, curl and SQLite behind small interfaces
// (storage, device, physics, render, net). It calls no game code except
// through component hooks and the hooks installed in the frame loop.
//
// Including this header gives the scene, task and frame APIs.

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/main_thread.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/contact_dispatch.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/task/task.h"
#include "engine/task/task_handle.h"
#include "engine/task/task_scheduler.h"
#include "engine/task/waits.h"
