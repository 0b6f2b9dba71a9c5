/*
 * Opens an SDL window with an OpenGL context and runs its events, size and buffer swaps. Open
 * builds the Window step by step and hands it over only when all of it worked; on failure the
 * half-built object cleans up through its destructor. Each PumpEvents call passes queued events to
 * the router and carries out the actions it flags. RefreshSize is the one place that stores a new
 * size, giving it to the router and the engine's Device together so that input and layout agree.
 */
#include "app/window/window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

#if defined(__SANITIZE_ADDRESS__)
#define RINGFALL_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature; the test is nested because a preprocessor
// without that operator could not parse it.
#define RINGFALL_LEAK_CHECKS 1
#endif
#endif

#ifdef RINGFALL_LEAK_CHECKS
// libdbus, which SDL loads for desktop services, frees its globals only in
// dbus_shutdown; SDL leaves that alone on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace ringfall::app {
namespace {

// Mesa keeps its caches in the driver's globals; when the driver is unloaded
// at the end of the run they look leaked to LeakSanitizer. In sanitizer
// builds the driver is kept loaded until exit (every Mesa driver is one file,
// so keeping one keeps them all).
void KeepGlDriverLoaded() {
#ifdef RINGFALL_LEAK_CHECKS
  // The static initialiser runs once per process, however many windows are opened. The directory
  // from the environment is tried first, and the first driver that loads ends the search.
  static const bool once = [] {
    std::vector<std::string> paths;
    if (const char* dir = std::getenv("LIBGL_DRIVERS_PATH")) paths.push_back(std::string(dir) + "/swrast_dri.so");
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"}) {
      paths.push_back(std::string(dir) + "/swrast_dri.so");
    }
    for (const std::string& p : paths) {
      // The handle is dropped on purpose: RTLD_NODELETE keeps the library mapped even after others
      // close it.
      if (dlopen(p.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr) return true;
    }
    return false;
  }();
  (void)once;
#endif
}

// SDL can start on these drivers without a screen anyone sees, so a successful init alone does not
// prove there is a display.
bool IsHeadlessDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Returns a current context of at least OpenGL 3.3 core or, with `es`, OpenGL ES 3.0; null if
// creation fails or the version falls short.
SDL_GLContext TryContext(SDL_Window* window, bool es) {
  // Attributes are global to SDL, so the second attempt must not inherit what the first one set.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GLContext ctx = SDL_GL_CreateContext(window);
  if (ctx == nullptr) return nullptr;
  // epoxy reads the current context, which SDL_GL_CreateContext has just set; it reports 3.3 as
  // 33.
  const int version = epoxy_gl_version();
  const bool desktop = epoxy_is_desktop_gl();
  if ((desktop && version >= 33) || (!desktop && version >= 30)) return ctx;
  SDL_GL_DeleteContext(ctx);
  return nullptr;
}

}  // namespace

WindowOpenResult Window::Open(const WindowConfig& config) {
  WindowOpenResult result;
  KeepGlDriverLoaded();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    result.status = WindowStatus::NoDisplay;
    result.message = std::string("no display (") + SDL_GetError() + ")";
    return result;
  }
  // Created only after SDL_InitSubSystem succeeded, because the destructor always calls the
  // matching SDL_QuitSubSystem.
  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->driver_ = driver != nullptr ? driver : "";
  if (IsHeadlessDriver(w->driver_) && !config.acceptHeadlessDriver) {
    result.status = WindowStatus::NoDisplay;
    result.message = "no display (only the SDL \"" + w->driver_ + "\" video driver is available)";
    return result;  // the destructor shuts video down again
  }
  // Mouse input must not also arrive as touches. Touches do produce mouse events, marked
  // SDL_TOUCH_MOUSEID, which the router skips.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->hidden_ = config.hidden;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(config.width, 64), std::max(config.height, 64), flags);
  if (w->window_ == nullptr) {
    result.status = WindowStatus::NoGl;
    result.message = std::string("cannot open an OpenGL window: ") + SDL_GetError();
    return result;
  }
  SDL_SetWindowMinimumSize(w->window_, kMinWindowWidth, kMinWindowHeight);
  SDL_GLContext ctx = TryContext(w->window_, false);
  // Desktop OpenGL is preferred; ES is tried on the same window only when that fails.
  if (ctx == nullptr) ctx = TryContext(w->window_, true);
  if (ctx == nullptr) {
    result.status = WindowStatus::NoGl;
    result.message = std::string("OpenGL 3.3 or OpenGL ES 3.0 is needed, and this system offers neither (") +
                     SDL_GetError() + ")";
    return result;
  }
  w->context_ = ctx;
  if (config.vsync) {
    // SDL returns 0 when the interval was accepted. A refusal is only logged and the window still
    // opens.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) engine::Log::Info("window: vsync not available, frames are paced by the clock");
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  // Done before handing the window out, so the router never scales the first events with its 1x1
  // defaults.
  w->RefreshSize();
  result.status = WindowStatus::Ok;
  result.window = std::move(w);
  return result;
}

Window::~Window() {
  // The order matters: the context goes before its window, and both before the video subsystem.
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshSize() {
  ViewSize s;
  SDL_GetWindowSize(window_, &s.windowWidth, &s.windowHeight);
  SDL_GL_GetDrawableSize(window_, &s.drawableWidth, &s.drawableHeight);
  // Sizes are kept at 1 or more, so later divisions by them, such as an aspect ratio, cannot meet
  // a zero.
  s.windowWidth = std::max(1, s.windowWidth), s.windowHeight = std::max(1, s.windowHeight);
  s.drawableWidth = std::max(1, s.drawableWidth), s.drawableHeight = std::max(1, s.drawableHeight);
  size_ = s;
  router_.SetViewSize(s);
  engine::Device::SetScreenSize(s.drawableWidth, s.drawableHeight);
}

bool Window::PumpEvents(const WindowHooks& hooks) {
  // Asked once, before the queue is read: a field focused by an event in this call gets text input
  // on the next one.
  bool open = true;
  // Text input (and the input method) is on only while a field has the keyboard.
  const bool wantsText = hooks.wantsText && hooks.wantsText();
  if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wantsText) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    RouterActions actions;
    router_.Handle(e, hooks, actions);
    // The loop carries on after a quit, so the events queued behind it are still handled.
    if (actions.quit) open = false;
    if (actions.toggleFullscreen) SetFullscreen(!fullscreen());
    if (actions.resized) RefreshSize();
  }
  // Without a window manager a full-screen switch or a resize may come with
  // no event: the size is checked every frame, so view and layout follow at once.
  int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
  SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // Compared with the same lower bound of 1 that RefreshSize stores; otherwise a window reporting
  // 0 would look changed on every frame.
  if (std::max(1, drawableWidth) != size_.drawableWidth || std::max(1, drawableHeight) != size_.drawableHeight ||
      std::max(1, windowWidth) != size_.windowWidth || std::max(1, windowHeight) != size_.windowHeight) {
    RefreshSize();
  }
  return open;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP consists of several bits, one of them shared with plain
  // SDL_WINDOW_FULLSCREEN, so the whole mask is compared.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("window: full screen switch failed: ") + SDL_GetError());
  }
  // Runs after a failed switch as well, so the stored size matches what the window really has.
  RefreshSize();
}

// Finds out by really opening a hidden window with a context; the result goes out of scope on
// return, which closes it again.
bool CanOpenWindow() {
  WindowConfig config;
  config.hidden = true;
  WindowOpenResult r = Window::Open(config);
  return r.status == WindowStatus::Ok;
}

}  // namespace ringfall::app
