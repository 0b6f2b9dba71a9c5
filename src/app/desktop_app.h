#pragma once
// src/app: the desktop program around the game. It owns the window and
// input (SDL2), the GL renderer, text (SDL2_ttf), sound (SDL2_mixer),
// sprites and screenshots, and drives a frame source once per frame. It may
// call the engine and the game; nothing below it may call it.

#include <memory>

#include "app/audio/audio_output.h"
#include "app/cli_options.h"
#include "app/input/touch_input.h"
#include "app/render/batch_2d.h"
#include "app/render/frame_desc.h"

namespace app {

class GlRenderer;
class SpriteLibrary;
class TextRenderer;

// What a frame source may use while it runs.
struct DesktopServices {
  GlRenderer& renderer;
  TextRenderer* text;  // null when no font is installed
  SpriteLibrary& sprites;
  AudioOutput& audio;
  const TouchInput& input;
  int width;   // drawable pixels
  int height;
};

// The thing the window shows: the game scene, or the preview scene until
// the game drives the window itself.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void Start(DesktopServices&) {}
  // Advances by `dt` seconds and describes the frame. False ends the run.
  virtual bool Frame(float dt, DesktopServices& services, FrameDesc& frame, Batch2D& ui) = 0;
  virtual void OnBack() {}
  virtual void OnFocusChanged(bool /*inForeground*/) {}
  virtual int targetFps() const { return 60; }
};

enum class DesktopStatus {
  Ok,
  NoDisplay,  // nothing was shown; the caller runs headless
  Failed,     // reported; exit with `exitCode`
};

struct DesktopResult {
  DesktopStatus status = DesktopStatus::Ok;
  int exitCode = 0;
};

// Opens the window and runs until it is closed, `--frames` is reached or
// the source ends; with `--screenshot` renders offscreen and writes the
// last frame as a PNG. `source` null: the preview scene.
DesktopResult RunDesktop(const CliOptions& options, FrameSource* source = nullptr);

}  // namespace app
