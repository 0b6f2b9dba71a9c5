#pragma once
// Turns SDL events into the engine's input and the window's own actions:
// mouse buttons and fingers into engine::Input (scaled to drawable pixels,
// y up), Esc to the back hook, F11 to full screen, focus changes to the
// background / foreground hook (each change reported once; losing focus
// lets go of every touch and button), typed text and Backspace to the text
// hooks while a field wants them.

#include <SDL2/SDL_events.h>

#include "app/window/window_hooks.h"
#include "engine/math/vector3.h"

namespace ringfall::app {

struct ViewSize {
  int windowWidth = 1, windowHeight = 1;      // SDL window coordinates
  int drawableWidth = 1, drawableHeight = 1;  // pixels
};

struct RouterActions {
  bool quit = false;
  bool toggleFullscreen = false;
  bool resized = false;
};

class EventRouter {
 public:
  void SetViewSize(const ViewSize& size) { size_ = size; }
  const ViewSize& viewSize() const { return size_; }
  bool inForeground() const { return foreground_; }

  // Adds what the event asks of the window to `actions`.
  void Handle(const SDL_Event& event, const WindowHooks& hooks, RouterActions& actions);

 private:
  engine::Vector2 FromWindow(int x, int y) const;
  engine::Vector2 FromNormalized(float x, float y) const;
  void SetForeground(bool foreground, const WindowHooks& hooks);

  ViewSize size_;
  bool foreground_ = true;
};

}  // namespace ringfall::app
