#include "app/preview/preview_hud.h"

#include <cmath>
#include <string>

namespace app {
namespace {

using engine::Color;

constexpr float kRefWidth = 1080.0f;
constexpr float kRefHeight = 1920.0f;

struct Painter {
  Batch2D& batch;
  TextRenderer* text;
  SpriteLibrary& sprites;
  float s;   // reference to drawable pixels
  float ox;  // left edge of the reference area, drawable pixels

  Rect2D R(float x, float y, float w, float h) const { return {ox + x * s, y * s, w * s, h * s}; }
  void Sprite(const char* name, float x, float y, float w, float h, Color c = Color::white(), ImageFill fill = {}) {
    const app::Sprite sp = sprites.Get(name);
    batch.AddImage(R(x, y, w, h), sp.texture, UvRect{}, c, fill);
  }
  void Label(const std::string& utf8, float x, float y, float w, float h, float size, Color c,
             HAlign align = HAlign::Center, bool shadow = true) {
    if (text == nullptr) return;
    LabelOptions o;
    o.hAlign = align;
    if (shadow) o.shadow = Color(0, 0, 0, 0.35f * c.a);
    o.shadowOffset = 3.0f * s;
    o.scale = s;
    text->Draw(batch, utf8, R(x, y, w, h), TextStyle{c, size}, o);
  }
};

}  // namespace

float HudScale(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return h / w < 1.35f ? h / kRefHeight : w / kRefWidth;
}

void DrawPreviewHud(Batch2D& batch, TextRenderer* text, SpriteLibrary& sprites, const HudState& st, int width,
                    int height) {
  const float s = HudScale(width, height);
  const float refWidth = static_cast<float>(width) / s;
  Painter p{batch, text, sprites, s, (refWidth - kRefWidth) * 0.5f * s};

  // Level progress: current level, bar, next level.
  p.Sprite("bar_bg", 250, 128, 580, 64);
  if (st.progress > 0) {
    p.Sprite("bar_fill", 250, 128, 580, 64, Color::white(), ImageFill{FillMethod::Horizontal, st.progress});
  }
  for (int k = 0; k < 2; ++k) {
    const float x = k == 0 ? 150 : 830;
    p.batch.AddRoundedRect(p.R(x, 100, 120, 120), 60 * s, k == 0 ? Color(1, 0.84f, 0.31f) : Color(1, 1, 1, 0.92f));
    p.Label(std::to_string(st.level + k), x, 100, 120, 120, 60, k == 0 ? Color(0.45f, 0.25f, 0.05f) : Color(0.3f, 0.3f, 0.45f),
            HAlign::Center, false);
  }
  if (text != nullptr) {
    // The score sits over the pole: a heavier shadow keeps it readable on white.
    LabelOptions o;
    o.shadow = Color(0.2f, 0.1f, 0.35f, 0.55f);
    o.shadowOffset = 6.0f * s;
    o.scale = s;
    text->Draw(batch, std::to_string(st.score), p.R(240, 250, 600, 160), TextStyle{Color::white(), 130}, o);
  }

  // Coins, top left; pause and a boost meter, top right.
  p.batch.AddRoundedRect(p.R(36, 36, 250, 72), 36 * s, Color(0, 0, 0, 0.22f));
  p.Sprite("coin", 40, 32, 80, 80);
  p.Label(std::to_string(st.coins), 130, 36, 150, 72, 48, Color::white(), HAlign::Left);
  p.batch.AddRoundedRect(p.R(960, 36, 84, 84), 42 * s, Color(0, 0, 0, 0.22f));
  p.Sprite("icon_pause", 968, 44, 68, 68);
  p.Sprite("disc", 40, 140, 92, 92, Color(0, 0, 0, 0.22f));
  p.Sprite("disc", 44, 144, 84, 84, Color(1, 0.76f, 0.2f, 0.95f),
           ImageFill{FillMethod::Radial360, st.boost, FillOrigin::Top, true});
  p.Sprite("stamina", 56, 156, 60, 60);

  // Hint at the bottom.
  const float pulse = 0.8f + 0.2f * std::sin(st.time * 3.0f);
  p.batch.AddRoundedRect(p.R(140, 1650, 800, 170), 40 * s, Color(0.08f, 0.05f, 0.2f, 0.45f * pulse));
  p.Label("<color=#FFD54F>Swipe</color> to turn the tower\n<size=40>滑动旋转高塔 · Крутите башню</size>", 160, 1660, 760,
          150, 52, Color(1, 1, 1, pulse));

  if (st.paused) {
    p.batch.AddRect(Rect2D{0, 0, static_cast<float>(width), static_cast<float>(height)}, Color(0.05f, 0.03f, 0.12f, 0.55f));
    p.Sprite("panel", 170, 640, 740, 620);
    p.Label("Paused", 170, 690, 740, 120, 84, Color(0.25f, 0.22f, 0.4f), HAlign::Center, false);
    p.Sprite("button_green", 290, 850, 500, 150);
    p.Sprite("icon_play", 330, 880, 80, 80);
    p.Label("Resume", 400, 850, 360, 130, 60, Color::white());
    p.Sprite("button_blue", 290, 1030, 500, 150);
    p.Sprite("icon_home", 330, 1060, 80, 80);
    p.Label("Home", 400, 1030, 360, 130, 60, Color::white());
  }
}

}  // namespace app
