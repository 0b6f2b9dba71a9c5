#pragma once
// A hidden window with a GL context for tests that draw, or a skip with the
// reason when this machine cannot make one. Pixels are read back from an
// offscreen target.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/gl/framebuffer.h"
#include "app/render/frame_desc.h"
#include "app/render/gl_renderer.h"
#include "app/window/window.h"

namespace ringfall::app::test {

struct Rgba {
  int r, g, b, a;
};

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Draws `frame` at width x height (no multisampling) and keeps the pixels.
  void Draw(const FrameDesc& frame, int width = 64, int height = 64, int samples = 1);
  // x from the left, y from the top.
  Rgba Pixel(int x, int y) const;

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<Framebuffer> target_;
  std::vector<uint8_t> pixels_;
  int width_ = 0;
};

// Colour channels within `tolerance` (0..255) of the expected colour.
::testing::AssertionResult Near(const Rgba& actual, const engine::Color& expected, int tolerance = 6);

}  // namespace ringfall::app::test
