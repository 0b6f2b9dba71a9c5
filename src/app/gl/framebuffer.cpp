/*
 * Keeps a plain target with a colour texture and, when more than one sample is in use, a
 * multisampled target beside it. A frame goes through Ensure, drawing into drawTarget(), Resolve,
 * and then BlitTo or ReadPixels. Those last two read the plain target, so with multisampling they
 * give an old image if Resolve was left out. Methods that bind a framebuffer leave 0 bound, so the
 * caller must bind drawTarget() itself before drawing.
 */
#include "app/gl/framebuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace ringfall::app {

Framebuffer::~Framebuffer() { Release(); }

// Zeroing the names and sizes makes a second call do nothing and forces the next Ensure to build
// again. The GL context must be current, also when the destructor gets here.
void Framebuffer::Release() {
  const GLuint fbos[] = {msaaFbo_, resolveFbo_};
  const GLuint rbos[] = {msaaColor_, msaaDepth_, resolveDepth_};
  for (GLuint f : fbos) {
    if (f != 0) glDeleteFramebuffers(1, &f);
  }
  for (GLuint r : rbos) {
    if (r != 0) glDeleteRenderbuffers(1, &r);
  }
  if (resolveColor_ != 0) glDeleteTextures(1, &resolveColor_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
  width_ = height_ = samples_ = 0;
}

bool Framebuffer::Ensure(int width, int height, int samples) {
  // A zero or negative size becomes 1, because an attachment without area would leave the
  // framebuffer incomplete.
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 samples where the driver allows 4 gives 4; asking for 0 gives 1, which means no
  // multisampled target.
  samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
  if (width == width_ && height == height_ && samples == samples_ && resolveFbo_ != 0) return true;
  Release();
  width_ = width, height_ = height, samples_ = samples;

  glGenTextures(1, &resolveColor_);
  glBindTexture(GL_TEXTURE_2D, resolveColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has only level 0, and GL's default minifying filter expects mipmaps, so sampling
  // it would fail without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The plain target has its own depth and stencil because the frame is drawn straight into it
  // when there is no multisampling.
  glGenRenderbuffers(1, &resolveDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (complete && samples > 1) {
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Multisampling is a nicety; draw without it.
      engine::Log::Info("gl: multisampled target unavailable, drawing without anti-aliasing");
      glDeleteFramebuffers(1, &msaaFbo_);
      glDeleteRenderbuffers(1, &msaaColor_);
      glDeleteRenderbuffers(1, &msaaDepth_);
      msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
      // drawTarget() and Resolve() decide by samples_, so 1 sends the drawing to the plain target,
      // which is already complete.
      samples_ = 1;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    engine::Log::Error("gl: offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not complete");
    Release();
    return false;
  }
  return true;
}

void Framebuffer::Resolve() {
  if (samples_ <= 1 || msaaFbo_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Both rectangles are the same size because a multisampled source cannot be scaled while it is
  // resolved. Only colour is copied; the plain target's depth does not receive the frame's.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Framebuffer::BlitTo(GLuint target, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  const bool sameSize = width == width_ && height == height_;
  // At equal size each pixel is copied exactly; otherwise the image is stretched to fill the
  // target, without keeping its aspect ratio.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Framebuffer::ReadPixels() {
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
  // Before a successful Ensure the size is 0 by 0, and the caller gets an empty vector.
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads bottom row first; images are stored top row first.
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and then 1 and 3 change
  // places, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
    uint8_t* b = pixels.data() + static_cast<size_t>(height_ - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return pixels;
}

}  // namespace ringfall::app
