#include "app/headless_runner.h"

#include <cstdio>

#include "app/boot_scene.h"
#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/scene_manager.h"

namespace app {

int RunHeadless(const CliOptions& options) {
  if (!engine::SceneManager::LoadSceneNow(kBootSceneName)) {
    std::fprintf(stderr, "ringfall: the start-up scene could not be built\n");
    return 1;
  }
  // Without a frame limit a plain headless run shows the start-up and stops.
  const int frames = options.frames > 0 ? options.frames : 120;
  for (int i = 0; i < frames; ++i) engine::Engine::Tick(kHeadlessStep);
  std::printf("%s\n", DescribeProfile().c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace app
