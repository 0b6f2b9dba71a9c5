#pragma once
// The preview's interface layer: level progress bar, score, coin count,
// pause button, a hint panel and the pause panel. Laid out in reference
// pixels (1080x1920) scaled to the drawable size.

#include "app/preview/preview_tower.h"
#include "app/render/batch_2d.h"
#include "app/render/sprite_library.h"
#include "app/text/text_renderer.h"

namespace app {

struct HudState {
  int level = 1;
  int score = 0;
  int coins = 0;
  float progress = 0;  // 0..1
  float boost = 0;     // 0..1, radial meter
  bool paused = false;
  float time = 0;
};

// `text` may be null (no font installed): shapes and sprites still draw.
void DrawPreviewHud(Batch2D& batch, TextRenderer* text, SpriteLibrary& sprites, const HudState& state, int width,
                    int height);

// Reference pixels to drawable pixels, matching width on tall screens and
// height on wide ones.
float HudScale(int width, int height);

}  // namespace app
