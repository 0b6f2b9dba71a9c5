#pragma once
// The headless renderer: draws nothing, counts what a real one would draw.
// A batch is a run of consecutive items with one material.

#include <cstdint>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  void Render(const RenderList& list, const Camera& camera) override;

  struct FrameStats {
    int drawCalls = 0;
    int batches = 0;
    int64_t triangles = 0;
    int lights = 0;
  };
  const FrameStats& lastFrame() const { return last_; }
  int64_t frames() const { return frames_; }
  int64_t totalDrawCalls() const { return totalDrawCalls_; }

 private:
  FrameStats last_;
  int64_t frames_ = 0;
  int64_t totalDrawCalls_ = 0;
};

}  // namespace engine
