/*
 * Runs the preview as a frame source: each Frame first tests the press against the two buttons,
 * then steps the tower unless paused, and last fills the frame and the interface from the tower's
 * state. A click therefore takes effect in the same frame, and a paused preview is still drawn.
 */
#include "app/preview/preview_source.h"

#include <algorithm>

#include "app/render/sprite_library.h"

namespace app {

PreviewSource::PreviewSource(uint32_t seed, int lookIndex) : tower_(seed, lookIndex) {}

void PreviewSource::Start(DesktopServices& services) {
  services.audio.PlayMusic("music");
}

void PreviewSource::OnFocusChanged(bool inForeground) {
  if (!inForeground) paused_ = true;
}

bool PreviewSource::Frame(float dt, DesktopServices& services, FrameDesc& frame, Batch2D& ui) {
  const PointerState p = services.input.pointer();
  const float s = HudScale(services.width, services.height);
  // The pause button (top right) and the panel's resume button.
  if (p.pressed) {
    // The press is turned into the interface's 1080-wide reference space, centred across the
    // window and counted from the top, hence the flipped y. With s at 0.5 and a width of 1080, the
    // side margin is 540, so pixel 770 gives 1000, within the pause button's x range.
    const float refWidth = static_cast<float>(services.width) / s;
    const float rx = p.position.x / s - (refWidth - 1080.0f) * 0.5f;
    const float ry = (static_cast<float>(services.height) - p.position.y) / s;
    const bool onPause = rx >= 950 && rx <= 1054 && ry >= 26 && ry <= 130;
    const bool onResume = paused_ && rx >= 290 && rx <= 790 && ry >= 850 && ry <= 1000;
    if (onPause || onResume) {
      paused_ = !paused_;
      services.audio.Play("click");
    }
  }
  if (!paused_) {
    time_ += dt;
    tower_.Update(dt, services.input, static_cast<float>(services.width), services.audio);
  }
  tower_.Build(frame, services.sprites.Get("disc").texture);
  HudState hud;
  hud.level = 1 + tower_.round();
  hud.score = tower_.layersPassed() * 10;
  hud.coins = 128 + tower_.layersPassed();
  hud.progress = static_cast<float>(tower_.layersPassed()) / static_cast<float>(std::max(1, tower_.layerCount() - 1));
  hud.boost = std::min(1.0f, static_cast<float>(tower_.layersPassed() % 6) / 5.0f + 0.1f);
  hud.paused = paused_;
  hud.time = time_;
  DrawPreviewHud(ui, services.text, services.sprites, hud, services.width, services.height);
  return true;
}

}  // namespace app
