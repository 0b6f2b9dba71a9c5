#pragma once
// The preview scene as a frame source: the tower, its interface layer,
// Esc / focus loss pausing it, the music loop.

#include <memory>

#include "app/desktop_app.h"
#include "app/preview/preview_hud.h"
#include "app/preview/preview_tower.h"

namespace app {

class PreviewSource final : public FrameSource {
 public:
  explicit PreviewSource(uint32_t seed, int lookIndex = 0);
  void Start(DesktopServices& services) override;
  bool Frame(float dt, DesktopServices& services, FrameDesc& frame, Batch2D& ui) override;
  void OnBack() override { paused_ = !paused_; }
  void OnFocusChanged(bool inForeground) override;

  const PreviewTower& tower() const { return tower_; }
  bool paused() const { return paused_; }

 private:
  PreviewTower tower_;
  bool paused_ = false;
  float time_ = 0;
};

}  // namespace app
