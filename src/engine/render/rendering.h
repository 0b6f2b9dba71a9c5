#pragma once
// Connects a Renderer to the frame loop: each frame's render stage builds the
// list from the scene and hands it over with the main camera.

namespace engine {

class Renderer;

class Rendering {
 public:
  // The renderer must outlive its installation (until Engine::Reset or another Install).
  static void Install(Renderer& renderer);
  // One frame: build the list for Camera::main() (or a default camera) and render it.
  static void RenderFrame(Renderer& renderer);
};

}  // namespace engine
