#pragma once
// A 2D texture: RGBA8 images, or single-channel coverage (glyph atlas) read
// as white with that coverage as alpha, so one shader draws both.

#include <cstdint>

#include "app/gl/gl_api.h"

namespace ringfall::app {

enum class TextureFormat { Rgba8, Coverage8 };

class GlTexture {
 public:
  GlTexture() = default;
  GlTexture(TextureFormat format, int width, int height, const uint8_t* pixels, bool smooth = true);
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // Replaces a region; `pixels` points at its first pixel in an image `stride` pixels wide.
  void Update(int x, int y, int width, int height, const uint8_t* pixels, int stride);

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint id_ = 0;
  TextureFormat format_ = TextureFormat::Rgba8;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ringfall::app
