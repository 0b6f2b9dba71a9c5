/*
 * Sorts each SDL event to one of three outlets: engine::Input for pointers, the hooks for keys,
 * text, scrolling and focus, and the RouterActions flags for what the window itself must do.
 * Pointer positions pass through FromWindow or FromNormalized, which rely on the size last given
 * to SetViewSize, so that must follow each resize. Hooks that are not set are skipped, and an
 * unset wantsText counts as no field being focused.
 */
#include "app/window/event_router.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/input/input.h"

namespace ringfall::app {

// Scales window coordinates to pixels and flips y: in a 1280x720 window with a 2560x1440 drawable,
// (100, 50) becomes (200, 1340). The max keeps a zero window size from dividing by zero.
engine::Vector2 EventRouter::FromWindow(int x, int y) const {
  const float sx = static_cast<float>(size_.drawableWidth) / static_cast<float>(std::max(1, size_.windowWidth));
  const float sy = static_cast<float>(size_.drawableHeight) / static_cast<float>(std::max(1, size_.windowHeight));
  return {static_cast<float>(x) * sx, static_cast<float>(size_.drawableHeight) - static_cast<float>(y) * sy};
}

// Finger positions come as fractions of the window: (0.25, 0.25) on a 1920x1080 drawable becomes
// (480, 810). Clamping keeps a finger that slides past the edge on the border.
engine::Vector2 EventRouter::FromNormalized(float x, float y) const {
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  return {x * static_cast<float>(size_.drawableWidth), (1.0f - y) * static_cast<float>(size_.drawableHeight)};
}

void EventRouter::SetForeground(bool foreground, const WindowHooks& hooks) {
  // foreground_ starts true, so a focus gain right after opening reaches no hook.
  if (foreground == foreground_) return;
  foreground_ = foreground;
  // A finger or button held while the app leaves would otherwise stay down.
  if (!foreground) engine::Input::CancelAll();
  if (hooks.onFocusChanged) hooks.onFocusChanged(foreground);
}

namespace {

// SDL's left / right / middle buttons as the engine numbers them; -1 for others.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// -1 is left, 1 is right and 0 means the key does not turn, which Handle uses as its test.
int TurnDirection(SDL_Keycode key) {
  if (key == SDLK_LEFT || key == SDLK_a) return -1;
  if (key == SDLK_RIGHT || key == SDLK_d) return 1;
  return 0;
}

bool IsConfirmKey(SDL_Keycode key) { return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

void EventRouter::Handle(const SDL_Event& e, const WindowHooks& hooks, RouterActions& actions) {
  switch (e.type) {
    case SDL_QUIT:
      actions.quit = true;
      break;
    case SDL_TEXTINPUT:
      if (hooks.onText && hooks.wantsText && hooks.wantsText()) {
        // The text is NUL-terminated within its fixed buffer.
        const char* end = static_cast<const char*>(std::memchr(e.text.text, '\0', sizeof e.text.text));
        // When the buffer holds no NUL, memchr returns null and the full buffer length is used.
        hooks.onText(std::string_view(e.text.text, end ? static_cast<size_t>(end - e.text.text) : sizeof e.text.text));
      }
      break;
    case SDL_KEYDOWN:
      // Backspace edits the field with the keyboard, held down it repeats.
      if (e.key.keysym.sym == SDLK_BACKSPACE) {
        if (hooks.onBackspace && hooks.wantsText && hooks.wantsText()) hooks.onBackspace();
        break;
      }
      // Below this point a held key counts once: holding F11 switches the screen a single time,
      // and a turn key reports one press until its release.
      if (e.key.repeat != 0) break;
      // A and D are also letters, so a focused field takes precedence; the typed character itself
      // arrives as SDL_TEXTINPUT.
      if (TurnDirection(e.key.keysym.sym) != 0 && !(hooks.wantsText && hooks.wantsText())) {
        if (hooks.onTurnKey) hooks.onTurnKey(TurnDirection(e.key.keysym.sym), true);
        break;
      }
      // Space must stay typeable, so confirming is off while a field wants text.
      if (IsConfirmKey(e.key.keysym.sym) && !(hooks.wantsText && hooks.wantsText())) {
        if (hooks.onConfirm) hooks.onConfirm();
        break;
      }
      // Unlike the turn and confirm keys, these work while a field is focused too.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        if (hooks.onBack) hooks.onBack();
      } else if (e.key.keysym.sym == SDLK_F5) {
        if (hooks.onSaveReplay) hooks.onSaveReplay();
      } else if (e.key.keysym.sym == SDLK_F11) {
        actions.toggleFullscreen = true;
      }
      break;
    case SDL_KEYUP:
      // A release always lets go, even when a field took the keyboard meanwhile.
      if (TurnDirection(e.key.keysym.sym) != 0 && hooks.onTurnKey)
        hooks.onTurnKey(TurnDirection(e.key.keysym.sym), false);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID && hooks.onScroll) {
        int x = 0, y = 0;
        // The pointer position is asked for separately, in window coordinates, so the scroll can
        // be aimed at what lies under it.
        SDL_GetMouseState(&x, &y);
        // SDL marks a reversed wheel as flipped; negating undoes it, so a flipped y of -1 scrolls
        // by 1.
        const float lines = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        const engine::Vector2 at = FromWindow(x, y);
        hooks.onScroll(lines, at.x, at.y);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetForeground(false, hooks);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetForeground(true, hooks);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // Only a flag: the size is read once Handle has returned, so later events in the queue
          // already use the new scale.
          actions.resized = true;
          break;
        default:
          break;
      }
      break;
    // Mouse events that SDL makes up from touches are skipped: the finger
    // events already carry them.
    case SDL_MOUSEBUTTONDOWN:
      // Extra buttons map to -1 and are dropped here, before they could reach the engine as an
      // index.
      if (e.button.which != SDL_TOUCH_MOUSEID && ButtonIndex(e.button.button) >= 0) {
        engine::Input::MouseDown(ButtonIndex(e.button.button), FromWindow(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && ButtonIndex(e.button.button) >= 0) {
        engine::Input::MouseUp(ButtonIndex(e.button.button), FromWindow(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) engine::Input::MouseMove(FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      // The finger id goes along with each call so that simultaneous touches stay apart.
      engine::Input::TouchDown(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      engine::Input::TouchMove(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      engine::Input::TouchUp(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

}  // namespace ringfall::app
