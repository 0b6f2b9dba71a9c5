#pragma once
// The desktop window: SDL2, 540x960 by default, resizable, high-DPI aware,
// with an OpenGL 3.3 core (else GLES 3.0) context and vsync. F11 toggles
// full screen; Esc and focus changes go to the game's hooks.

#include <memory>
#include <string>

#include "app/window/event_router.h"
#include "app/window/window_hooks.h"

struct SDL_Window;

namespace ringfall::app {

enum class WindowStatus {
  Ok,
  NoDisplay,  // no video device: the caller runs headless instead
  NoGl,       // a display, but no GL 3 context: a hard error
};

struct WindowConfig {
  std::string title = "Ringfall";
  int width = 540;
  int height = 960;
  bool hidden = false;
  // SDL's offscreen / dummy drivers count as a display (screenshots, tests);
  // otherwise they mean there is none.
  bool acceptHeadlessDriver = false;
  bool vsync = true;
};

struct WindowOpenResult;

class Window {
 public:
  static WindowOpenResult Open(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending events (input goes to engine::Input); false once the
  // window was closed.
  bool PumpEvents(const WindowHooks& hooks);
  void Present();

  int drawableWidth() const { return size_.drawableWidth; }
  int drawableHeight() const { return size_.drawableHeight; }
  bool fullscreen() const;
  void SetFullscreen(bool on);
  bool vsync() const { return vsync_; }
  bool hidden() const { return hidden_; }
  const std::string& videoDriver() const { return driver_; }
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  ViewSize size_;
  EventRouter router_;
  bool vsync_ = false;
  bool hidden_ = false;
  std::string driver_;
};

struct WindowOpenResult {
  WindowStatus status = WindowStatus::NoDisplay;
  std::string message;  // one line for the user when not Ok
  std::unique_ptr<Window> window;
};

// Can a real window (not an offscreen driver) with GL 3 be opened here?
bool CanOpenWindow();

}  // namespace ringfall::app
