/*
 * Owns one GL texture name, allocates its storage and uploads pixels to it. The format chosen at
 * construction also decides how Update reads its input: one byte per pixel for coverage, four for
 * RGBA. Ownership moves with the object, and a default-made or moved-from texture has id 0, which
 * Update and Release skip.
 */
#include "app/gl/gl_texture.h"

#include <utility>

namespace ringfall::app {

GlTexture::GlTexture(TextureFormat format, int width, int height, const uint8_t* pixels, bool smooth)
    : format_(format), width_(width), height_(height) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Coverage rows are tightly packed single bytes, so a width of 5 would be misread under GL's
  // default four-byte row alignment.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (format == TextureFormat::Coverage8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // Set one channel at a time because GLES 3.0 lacks the combined RGBA swizzle parameter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
}

GlTexture::~GlTexture() { Release(); }

// The members start from their defaults, so the Release inside the assignment finds id 0 and
// deletes nothing.
GlTexture::GlTexture(GlTexture&& other) noexcept { *this = std::move(other); }

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
    format_ = other.format_;
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void GlTexture::Release() {
  if (id_ != 0) glDeleteTextures(1, &id_);
  id_ = 0;
}

void GlTexture::Update(int x, int y, int width, int height, const uint8_t* pixels, int stride) {
  if (id_ == 0 || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Makes GL step `stride` pixels from row to row, so a region 10 wide can be read out of an image
  // 512 wide without a copy.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
  if (format_ == TextureFormat::Coverage8) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  // Row length is context state, and the constructor does not set it; left in place, it would skew
  // the next upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace ringfall::app
