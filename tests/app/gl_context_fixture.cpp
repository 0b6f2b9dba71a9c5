/*
 * Gives a drawing test its hidden window, renderer and offscreen target, and turns what was drawn
 * into pixels a test can compare. SetUp makes the window first because the other two need its GL
 * context. Draw renders, resolves and reads back in that order, and Pixel then looks into the copy
 * kept by the latest Draw.
 */
#include "gl_context_fixture.h"

#include <cmath>
#include <cstdlib>

namespace ringfall::app::test {

void GlTest::SetUp() {
  WindowConfig config;
  config.width = 64;
  config.height = 64;
  config.hidden = true;
  config.acceptHeadlessDriver = true;
  config.vsync = false;
  WindowOpenResult r = Window::Open(config);
  // Leaves SetUp here; gtest skips the test body but still calls TearDown, which only resets null
  // pointers in that case.
  if (r.status != WindowStatus::Ok) GTEST_SKIP() << "no GL context here: " << r.message;
  window_ = std::move(r.window);
  renderer_ = GlRenderer::Create();
  ASSERT_NE(renderer_, nullptr);
  target_ = std::make_unique<Framebuffer>();
}

void GlTest::TearDown() {
  // GL objects go before the context that owns them.
  target_.reset();
  renderer_.reset();
  window_.reset();
}

void GlTest::Draw(const FrameDesc& frame, int width, int height, int samples) {
  ASSERT_TRUE(target_->Ensure(width, height, samples));
  renderer_->RenderFrame(frame, target_->drawTarget(), width, height);
  target_->Resolve();
  pixels_ = target_->ReadPixels();
  width_ = width;
}

Rgba GlTest::Pixel(int x, int y) const {
  // Four bytes per pixel, row after row: in a 64-wide image (32, 6) starts at byte (6 * 64 + 32) *
  // 4 = 1664.
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

::testing::AssertionResult Near(const Rgba& a, const engine::Color& e, int tolerance) {
  // Rounds to the nearest step, so 0.5 becomes 128. Alpha is not compared.
  const int er = static_cast<int>(std::lround(e.r * 255)), eg = static_cast<int>(std::lround(e.g * 255)),
            eb = static_cast<int>(std::lround(e.b * 255));
  if (std::abs(a.r - er) <= tolerance && std::abs(a.g - eg) <= tolerance && std::abs(a.b - eb) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << a.r << ", " << a.g << ", " << a.b << ") is not near (" << er
                                       << ", " << eg << ", " << eb << ")";
}

}  // namespace ringfall::app::test
