#include "app/window/event_router.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace app {

engine::Vector2 EventRouter::FromWindow(int x, int y) const {
  const float sx = static_cast<float>(size_.drawableWidth) / static_cast<float>(std::max(1, size_.windowWidth));
  const float sy = static_cast<float>(size_.drawableHeight) / static_cast<float>(std::max(1, size_.windowHeight));
  return {static_cast<float>(x) * sx, static_cast<float>(size_.drawableHeight) - static_cast<float>(y) * sy};
}

engine::Vector2 EventRouter::FromNormalized(float x, float y) const {
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  return {x * static_cast<float>(size_.drawableWidth), (1.0f - y) * static_cast<float>(size_.drawableHeight)};
}

void EventRouter::SetForeground(bool foreground, TouchInput& input, const WindowHooks& hooks) {
  if (foreground == foreground_) return;
  foreground_ = foreground;
  // A finger or button held while the app leaves would otherwise stay down.
  if (!foreground) input.CancelAll();
  if (hooks.onFocusChanged) hooks.onFocusChanged(foreground);
}

void EventRouter::Handle(const SDL_Event& e, TouchInput& input, const WindowHooks& hooks,
                         RouterActions& actions) {
  switch (e.type) {
    case SDL_QUIT:
      actions.quit = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat != 0) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        if (hooks.onBack) hooks.onBack();
      } else if (e.key.keysym.sym == SDLK_F11) {
        actions.toggleFullscreen = true;
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetForeground(false, input, hooks); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetForeground(true, input, hooks); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: actions.resized = true; break;
        default: break;
      }
      break;
    // Mouse events that SDL makes up from touches are skipped: the finger
    // events already carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input.Down(TouchInput::kMouseSource, FromWindow(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input.Up(TouchInput::kMouseSource, FromWindow(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.Move(TouchInput::kMouseSource, FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      input.Down(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      input.Move(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      input.Up(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

}  // namespace app
