#pragma once
// Scenes are built in code: a builder registered by name creates the scene's
// objects. LoadScene takes effect at the end of the frame: every object not
// kept by DontDestroyOnLoad is destroyed (OnDisable / OnDestroy run, their
// tasks end, Refs to them read null), then the builder runs again inside a
// build (Awake after it returns). Persistent objects and statics survive.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using SceneBuilder = std::function<void()>;
using SceneLoadedHandler = std::function<void(const std::string& sceneName)>;

class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  // Loads at the end of this frame; the last request of a frame wins. An
  // unknown name is logged and ignored.
  static void LoadScene(std::string_view name);
  // Loads at once (start-up, tests). From inside Update and friends it falls
  // back to the end of the frame, with a warning.
  static bool LoadSceneNow(std::string_view name);
  // The scene last loaded ("" before the first load).
  static const std::string& activeSceneName();
  static bool isLoadPending();
  // Called after each load, once the new scene's Awake / OnEnable ran.
  static int AddSceneLoadedHandler(SceneLoadedHandler handler);
  static void RemoveSceneLoadedHandler(int handle);

  // The frame loop's scene-load stage.
  static void ApplyPendingLoad();
  // Forgets the pending load and the active name (engine reset).
  static void ResetState();
  static void ClearScenes();
};

}  // namespace engine
