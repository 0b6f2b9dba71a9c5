/*
 * Keeps a table of scene builders by name and switches between them, either at once or through a
 * single pending slot. Both routes end in LoadSceneNow, which destroys the non-persistent objects,
 * runs the builder inside a build scope and then calls the loaded handlers. ApplyPendingLoad must
 * run outside the frame passes, or the load is just parked again. The static methods share one
 * State object, created on first use.
 */
#include "engine/scene/scene_manager.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct State {
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::optional<std::string> pending;
  std::string active;
  std::vector<std::pair<int, SceneLoadedHandler>> handlers;
  int nextHandle = 1;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  if (!builder) {
    Log::Error("SceneManager::RegisterScene: scene \"" + name + "\" has no builder");
    return;
  }
  state().scenes[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return state().scenes.find(name) != state().scenes.end(); }

void SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
    return;
  }
  state().pending = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  State& s = state();
  auto it = s.scenes.find(name);
  if (it == s.scenes.end()) {
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  if (World::iterating()) {
    // Tearing the scene down under a running Update would free the caller.
    Log::Warning(LogTag{"engine.scene.load_deferred"},
                 "LoadSceneNow called during a frame pass; the scene loads at the end of the frame");
    s.pending = std::string(name);
    return true;
  }
  // Copied, as teardown callbacks or the builder may change the scene table or free the text
  // behind `name`.
  const SceneBuilder builder = it->second;
  const std::string sceneName(name);
  // Cleared before teardown, so a LoadScene made by OnDestroy, the builder or a handler stays
  // pending for the next ApplyPendingLoad.
  s.pending.reset();
  World::DestroyAll(false);
  s.active = sceneName;
  {
    // Closes before the handlers run, which releases the held Awake and OnEnable calls. A throwing
    // builder is caught inside, so what it had built still goes live.
    BuildScope build;
    try {
      builder();
    } catch (const std::exception& e) {
      Log::Exception(e.what(), "in the builder of scene " + sceneName);
    } catch (...) {
      Log::Exception("unknown exception", "in the builder of scene " + sceneName);
    }
  }
  // Walks a copy, since a handler may add or remove handlers; one removed during the loop is still
  // called this time.
  const auto handlers = s.handlers;
  for (const auto& [handle, handler] : handlers) {
    try {
      handler(sceneName);
    } catch (const std::exception& e) {
      Log::Exception(e.what(), "in a scene-loaded handler");
    }
  }
  return true;
}

const std::string& SceneManager::activeSceneName() { return state().active; }

bool SceneManager::isLoadPending() { return state().pending.has_value(); }

int SceneManager::AddSceneLoadedHandler(SceneLoadedHandler handler) {
  State& s = state();
  s.handlers.emplace_back(s.nextHandle, std::move(handler));
  return s.nextHandle++;
}

void SceneManager::RemoveSceneLoadedHandler(int handle) {
  std::erase_if(state().handlers, [handle](const auto& h) { return h.first == handle; });
}

void SceneManager::ApplyPendingLoad() {
  State& s = state();
  if (!s.pending) return;
  const std::string name = std::move(*s.pending);
  // A moved-from optional still holds a value, so the reset is what empties it. LoadSceneNow
  // returns before its own reset when the name is no longer registered.
  s.pending.reset();
  LoadSceneNow(name);
}

void SceneManager::ResetState() {
  state().pending.reset();
  state().active.clear();
}

void SceneManager::ClearScenes() { state().scenes.clear(); }

}  // namespace engine
