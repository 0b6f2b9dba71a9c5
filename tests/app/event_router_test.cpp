/*
 * Feeds hand-made SDL events to the router and checks where each one ends up. Pointer and touch
 * events go into the static Input state and can be read after Input::BeginFrame; keys, text, wheel
 * and focus go to the hooks at once; quit, resize and full screen come back as flags in
 * RouterActions. No SDL window is opened, so the view size set in SetUp is what the router has for
 * converting coordinates. Typed text is also followed into real entry fields through the hooks
 * that ConnectTextFields fills in.
 */
#include "app/window/event_router.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

#include <string>
#include <vector>

#include "app/window/text_field_hooks.h"
#include "cash_rewards/text_entry_field.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace ringfall::app {
namespace {

using engine::Input;
using engine::Vector2;

// Holds one router with its hooks and records back presses and focus reports. Input is static and
// outlives a test, so it is reset on both sides of each one.
class EventRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 540 x 960 window drawn at twice the pixels (high DPI).
    router_.SetViewSize({540, 960, 1080, 1920});
    hooks_.onBack = [this] { ++backs_; };
    hooks_.onFocusChanged = [this](bool fg) { focus_.push_back(fg); };
    Input::Reset();
  }
  void TearDown() override { Input::Reset(); }
  // Starts from fresh actions for every event, so a flag seen in the result was set by that event
  // alone.
  RouterActions Send(const SDL_Event& e) {
    RouterActions a;
    router_.Handle(e, hooks_, a);
    return a;
  }
  static SDL_Event Key(SDL_Keycode key, int repeat = 0) {
    // Zeroing the whole union first keeps fields that a test does not set, such as the key
    // modifiers, from holding garbage.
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
  // Motion and button events keep their coordinates in different members of the SDL union, hence
  // the two branches. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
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
  // Finger coordinates are fractions of the window, 0 to 1 from the top left, not pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }

  EventRouter router_;
  WindowHooks hooks_;
  int backs_ = 0;
  std::vector<bool> focus_;
};

TEST_F(EventRouterTest, PlayKeysReachTheirHooksUnlessAFieldTakesTheKeyboard) {
  std::vector<std::string> seen;
  bool typing = false;
  hooks_.onConfirm = [&] { seen.push_back("confirm"); };
  hooks_.onTurnKey = [&](int direction, bool down) {
    seen.push_back(std::string(direction < 0 ? "left" : "right") + (down ? " down" : " up"));
  };
  // Reads the local flag at the moment the router asks, so each case can switch typing on or off
  // before sending its event.
  hooks_.wantsText = [&] { return typing; };
  auto up = [](SDL_Keycode key) {
    SDL_Event e = Key(key);
    e.type = SDL_KEYUP;
    return e;
  };
  const struct {
    SDL_Event event;
    bool typing;
    const char* expected;  // nullptr: nothing
  } cases[] = {
      {Key(SDLK_LEFT), false, "left down"},   {up(SDLK_LEFT), false, "left up"},
      {Key(SDLK_a), false, "left down"},      {Key(SDLK_RIGHT), false, "right down"},
      {Key(SDLK_d), false, "right down"},     {up(SDLK_d), false, "right up"},
      {Key(SDLK_SPACE), false, "confirm"},    {Key(SDLK_RETURN), false, "confirm"},
      {Key(SDLK_KP_ENTER), false, "confirm"}, {Key(SDLK_RETURN, 1), false, nullptr},  // held keys do not repeat
      {Key(SDLK_a), true, nullptr},           {Key(SDLK_SPACE), true, nullptr},       // typed into the field
      {up(SDLK_a), true, "left up"},                                                  // a release always lets go
  };
  // Cases share one router and run in order, but seen is cleared each time, so a match means
  // exactly one hook call for that event.
  for (const auto& c : cases) {
    seen.clear();
    typing = c.typing;
    Send(c.event);
    if (c.expected) {
      // Comparing with a one-element list also catches a hook that is called twice.
      EXPECT_EQ(seen, std::vector<std::string>{c.expected}) << c.expected;
    } else {
      EXPECT_TRUE(seen.empty());
    }
  }
  EXPECT_EQ(backs_, 0);
}

TEST_F(EventRouterTest, TheWheelScrollsAtThePointerInDrawablePixels) {
  std::vector<float> got;
  hooks_.onScroll = [&](float lines, float x, float y) { got = {lines, x, y}; };
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -3;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Send(e);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], -3.0f);
  // The same event is sent with only the direction changed: -3 arrives as 3, so the router negates
  // a flipped wheel.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(e);
  EXPECT_EQ(got[0], 3.0f) << "a flipped wheel scrolls the way the player's system says";
  got.clear();
  // A wheel event that carries the touch id must be dropped, just as made-up mouse buttons are.
  // Clearing got first shows that no call came.
  e.wheel.which = SDL_TOUCH_MOUSEID;
  Send(e);
  EXPECT_TRUE(got.empty());
}

TEST_F(EventRouterTest, MouseMapsToDrawablePixelsWithYUp) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  // Events sent so far become visible to the Input queries only once a frame begins, so each step
  // needs its own BeginFrame.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The drawable has twice the window's pixels, so (100, 200) becomes (200, 400); y is then
  // counted from the bottom, 1920 - 400 = 1520.
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(200, 1920 - 400, 0));
  Send(Mouse(SDL_MOUSEMOTION, 110, 200));
  Input::BeginFrame();
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(220, 1520, 0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Send(Mouse(SDL_MOUSEBUTTONUP, 110, 200));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
}

TEST_F(EventRouterTest, FingersUseNormalisedCoordinatesAndMadeUpMouseEventsAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // 0.5 of 1080 is 540. A quarter down from the top is three quarters up from the bottom, 0.75 of
  // 1920 = 1440.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 1440));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Send(Finger(SDL_FINGERMOTION, 42, 2.0f, -1.0f));  // off the window: clamped to its edge
  Input::BeginFrame();
  // x 2.0 is held to 1 and gives 1080; y -1.0 is held to 0, the top edge, which is 1920 when
  // counted upwards.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1080, 1920));
  Send(Finger(SDL_FINGERUP, 42, 1.0f, 0.0f));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(EventRouterTest, OtherButtonsKeepTheirNumbers) {
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  Send(right);
  Input::BeginFrame();
  // SDL numbers the right button 3 and the left 1, while Input counts left as 0 and right as 1, so
  // the router has to translate.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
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
  Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  Input::BeginFrame();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // The repeated report must not reach the hook again: four window events leave just {false, true}
  // in focus_.
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButton(0)) << "a held button does not stay down in the background";
  // Either outcome will do: the touch is already gone, or it is in its last frame as cancelled
  // rather than ended like a normal tap.
  EXPECT_TRUE(Input::touchCount() == 0 || Input::GetTouch(0).phase == engine::TouchPhase::Canceled);
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(focus_, (std::vector<bool>{false, true}));
}

// Typed text and Backspace reach the focused field only, through the hooks
// the window is given; keys typed with no field focused change nothing.
TEST_F(EventRouterTest, TypedTextAndBackspaceReachTheFocusedField) {
  // Replaces the text hooks on the fixture's copy; onBack from SetUp has to survive, as the Escape
  // check further down counts it.
  ConnectTextFields(hooks_);
  engine::GameObject* form = engine::GameObject::Create("form");
  ringfall::cash_rewards::TextEntryField* name = ringfall::cash_rewards::TextEntryField::Create("name", *form, "name",
                                                                                                0.0f);
  ringfall::cash_rewards::TextEntryField* phone = ringfall::cash_rewards::TextEntryField::Create("phone", *form,
                                                                                                 "phone", -100.0f);
  auto text = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The SDL text buffer has a fixed size, so the copy is bounded and always ends in a null byte.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
  };
  EXPECT_FALSE(hooks_.wantsText());
  Send(text("x"));
  Send(Key(SDLK_BACKSPACE));
  EXPECT_EQ(name->text(), "");

  name->Focus();
  EXPECT_TRUE(hooks_.wantsText());
  Send(text("张三"));
  Send(text("丰"));
  Send(Key(SDLK_BACKSPACE));
  Send(Key(SDLK_BACKSPACE, 1));  // held down: it repeats
  // Three characters less two Backspaces leave one. Each takes three bytes in UTF-8, so removing
  // single bytes would leave broken text here.
  EXPECT_EQ(name->text(), "张");
  phone->Focus();
  Send(text("138"));
  EXPECT_EQ(name->text(), "张");
  EXPECT_EQ(phone->text(), "138");
  Send(Key(SDLK_ESCAPE));
  EXPECT_EQ(backs_, 1);  // Esc is still the back action while typing

  form->SetActive(false);  // the form closes: no field has the keyboard
  EXPECT_FALSE(hooks_.wantsText());
  Send(text("9"));
  EXPECT_EQ(phone->text(), "138");
  // Clears the engine's objects, form and fields among them, so that later tests do not find them.
  engine::Engine::Reset();
}

TEST_F(EventRouterTest, QuitAndResizeBecomeActions) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Send(quit).quit);
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED)).resized);
}

}  // namespace
}  // namespace ringfall::app
