// The window's size reaches the game the frame it changes: a resize or a
// full-screen switch updates the screen size the interface is laid out for.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/cli_options.h"
#include "app/window/window.h"
#include "engine/device/device.h"

namespace ringfall::app {
namespace {

TEST(WindowSize, AResizeReachesTheGameAtTheNextFrame) {
  WindowConfig config;
  config.hidden = true;
  config.acceptHeadlessDriver = true;
  config.width = 540;
  config.height = 960;
  WindowOpenResult opened = Window::Open(config);
  if (opened.status != WindowStatus::Ok) GTEST_SKIP() << "no window here: " << opened.message;
  Window& window = *opened.window;
  WindowHooks hooks;
  ASSERT_TRUE(window.PumpEvents(hooks));
  EXPECT_EQ(engine::Device::screenWidth(), window.drawableWidth());
  const struct { int width, height; } sizes[] = {{960, 540}, {768, 1024}, {2560, 1080}};
  for (const auto& s : sizes) {
    SDL_SetWindowSize(window.sdl(), s.width, s.height);
    ASSERT_TRUE(window.PumpEvents(hooks));
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window.sdl(), &w, &h);
    EXPECT_EQ(window.drawableWidth(), w) << s.width << "x" << s.height;
    EXPECT_EQ(window.drawableHeight(), h) << s.width << "x" << s.height;
    EXPECT_EQ(engine::Device::screenWidth(), w);
    EXPECT_EQ(engine::Device::screenHeight(), h);
  }
  // Smaller than the interface is laid out for: the window keeps its minimum.
  SDL_SetWindowSize(window.sdl(), 100, 100);
  ASSERT_TRUE(window.PumpEvents(hooks));
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(window.sdl(), &minW, &minH);
  EXPECT_EQ(minW, kMinWindowWidth);
  EXPECT_EQ(minH, kMinWindowHeight);
}

}  // namespace
}  // namespace ringfall::app
