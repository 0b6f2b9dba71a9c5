#pragma once
// An offscreen colour + depth target. With samples > 1 the frame is drawn
// multisampled and resolved into a plain target that can be shown, read
// back for a screenshot, or both.

#include <cstdint>
#include <vector>

#include "app/gl/gl_api.h"

namespace ringfall::app {

class Framebuffer {
 public:
  Framebuffer() = default;
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // (Re)creates the targets when the size or sample count changed.
  bool Ensure(int width, int height, int samples);
  // Where the frame is drawn.
  GLuint drawTarget() const { return samples_ > 1 ? msaaFbo_ : resolveFbo_; }
  // Makes the resolved image current (a no-op without multisampling).
  void Resolve();
  // Copies the resolved image to another framebuffer (0: the window).
  void BlitTo(GLuint target, int width, int height);
  // Top row first, RGBA8.
  std::vector<uint8_t> ReadPixels();

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void Release();
  int width_ = 0, height_ = 0, samples_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
};

}  // namespace ringfall::app
