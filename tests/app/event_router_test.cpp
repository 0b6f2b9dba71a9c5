#include "app/window/event_router.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

namespace app {
namespace {

using engine::Vector2;

class EventRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 540 x 960 window drawn at twice the pixels (high DPI).
    router_.SetViewSize({540, 960, 1080, 1920});
    hooks_.onBack = [this] { ++backs_; };
    hooks_.onFocusChanged = [this](bool fg) { focus_.push_back(fg); };
    input_.BeginFrame();
  }
  RouterActions Send(const SDL_Event& e) {
    RouterActions a;
    router_.Handle(e, input_, hooks_, a);
    return a;
  }
  static SDL_Event Key(SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }

  EventRouter router_;
  TouchInput input_;
  WindowHooks hooks_;
  int backs_ = 0;
  std::vector<bool> focus_;
};

TEST_F(EventRouterTest, MouseMapsToDrawablePixelsWithYUp) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(input_.touchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).position, Vector2(200, 1920 - 400));
  Send(Mouse(SDL_MOUSEMOTION, 110, 200));
  EXPECT_EQ(input_.GetTouch(0).position, Vector2(220, 1520));
  input_.BeginFrame();
  Send(Mouse(SDL_MOUSEBUTTONUP, 110, 200));
  EXPECT_TRUE(input_.pointer().released);
}

TEST_F(EventRouterTest, FingersUseNormalisedCoordinatesAndMadeUpMouseEventsAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
  ASSERT_EQ(input_.touchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).position, Vector2(540, 1440));
  Send(Finger(SDL_FINGERMOTION, 42, 2.0f, -1.0f));  // off the window: clamped to its edge
  EXPECT_EQ(input_.GetTouch(0).position, Vector2(1080, 1920));
  input_.BeginFrame();
  Send(Finger(SDL_FINGERUP, 42, 1.0f, 0.0f));
  EXPECT_TRUE(input_.pointer().released);
}

TEST_F(EventRouterTest, EscapeIsBackAndF11AsksForFullScreen) {
  Send(Key(SDLK_ESCAPE));
  Send(Key(SDLK_ESCAPE, 1));  // key repeat: not another back
  EXPECT_EQ(backs_, 1);
  EXPECT_TRUE(Send(Key(SDLK_F11)).toggleFullscreen);
  EXPECT_FALSE(Send(Key(SDLK_a)).toggleFullscreen);
}

TEST_F(EventRouterTest, FocusChangesAreToldOnceAndLosingFocusLetsGo) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  input_.BeginFrame();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(input_.pointer().released) << "a held button does not stay down in the background";
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(focus_, (std::vector<bool>{false, true}));
}

TEST_F(EventRouterTest, QuitAndResizeBecomeActions) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Send(quit).quit);
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED)).resized);
}

}  // namespace
}  // namespace app
