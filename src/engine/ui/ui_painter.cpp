/*
 * Turns the live canvases into a flat draw list for one frame. Build clears the list, walks the
 * active root canvases and has the enabled graphics paint themselves; they call back into the Add
 * functions, which append items in that order. Positions arrive in own space and leave as y-down
 * pixels, with scale, rotation and mirroring taken out of the frame's matrix. Strings sit in one
 * buffer of the list and items point into it by offset, so an item makes sense only together with
 * its list.
 */
#include "engine/ui/ui_painter.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel_motion.h"

namespace engine {

void UiPainter::Build(UiDrawList& list) {
  list.Clear();
  list.screenWidth = Device::screenWidth();
  list.screenHeight = Device::screenHeight();
  static std::vector<Canvas*> canvases;  // main thread; kept to avoid a per-frame allocation
  Canvas::ActiveRootCanvases(canvases);
  UiPainter painter(list);
  const float h = static_cast<float>(list.screenHeight);
  for (Canvas* canvas : canvases) {
    UiWalk::Canvas(
        *canvas,
        [&painter](GameObject& go, const UiNodeFrame& frame) {
          for (const auto& c : go.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->enabled() && !g->isDestroying()) g->Paint(painter, frame);
          }
        },
        [&list, h](const UiRect& clip) {
          list.clips.push_back({clip.x, h - clip.yMax(), clip.width, clip.height});
          return static_cast<int>(list.clips.size()) - 1;
        },
        // A closed panel's picture on its way out is still drawn.
        [anyLeaving = PanelMotion::AnyLeaving()](const GameObject& go) {
          // AnyLeaving is read once per canvas, so IsLeaving is asked about objects only while
          // some panel is leaving.
          return anyLeaving && PanelMotion::IsLeaving(go);
        });
  }
}

// Splits the matrix into scales (the lengths of its columns), an angle in degrees and a mirror
// flag. The rect is the unrotated box about the mapped centre.
void UiPainter::Place(UiDrawItem& item, const UiNodeFrame& frame, const UiRect& rect) const {
  const UiMatrix& m = frame.toScreen;
  const Vector2 centre = m.Apply(rect.center());
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  item.flipX = m.determinant() < 0.0f;
  // A mirrored x axis is negated before the angle is taken. An x flip (a = -1, d = 1) thus gives
  // flipX with angle 0, and a y flip (a = 1, d = -1) gives flipX with half a turn.
  const float ux = item.flipX ? -m.a : m.a;
  const float uy = item.flipX ? -m.b : m.b;
  item.rotation = (ux == 0.0f && uy == 0.0f) ? 0.0f : std::atan2(uy, ux) * Mathf::Rad2Deg;
  const float w = rect.width * sx;
  const float hgt = rect.height * sy;
  item.rect = {centre.x - w * 0.5f, static_cast<float>(list_.screenHeight) - centre.y - hgt * 0.5f, w, hgt};
  item.clip = frame.clip;
}

uint32_t UiPainter::AppendText(std::string_view text, uint32_t& length) {
  // Taken before appending: with 5 bytes already held, "OK" gets offset 5 and length 2. Offsets
  // stay valid when the buffer grows, where pointers might not.
  const auto offset = static_cast<uint32_t>(list_.text.size());
  list_.text.append(text);
  length = static_cast<uint32_t>(text.size());
  return offset;
}

void UiPainter::AddImage(const UiNodeFrame& frame, const UiRect& rect, std::string_view sprite, const Color& color,
                         FillMethod fill, FillOrigin origin, bool clockwise, float amount) {
  Color c = color;
  c.a *= frame.alpha;
  if (c.a <= 0.0f) return;
  UiDrawItem item;
  // A filled shape stays an Image even without a sprite; its text range then keeps the defaults.
  item.kind = (sprite.empty() && fill == FillMethod::None) ? UiDrawKind::Rect : UiDrawKind::Image;
  Place(item, frame, rect);
  item.color = c;
  item.fillMethod = fill;
  item.fillOrigin = origin;
  item.fillClockwise = clockwise;
  item.fillAmount = amount;
  if (!sprite.empty()) item.textOffset = AppendText(sprite, item.textLength);
  list_.items.push_back(item);
}

void UiPainter::AddText(const UiNodeFrame& frame, Vector2 pen, float width, float size, const Color& color, bool bold,
                        std::string_view text) {
  Color c = color;
  c.a *= frame.alpha;
  if (c.a <= 0.0f || text.empty()) return;
  const UiMatrix& m = frame.toScreen;
  UiDrawItem item;
  item.kind = UiDrawKind::Text;
  // Orientation as for boxes; the position is the pen, not a centre.
  Place(item, frame, {pen.x, pen.y, 0.0f, 0.0f});
  // Replaces the rect set by Place: for text, x and y are the pen on the baseline, and the height
  // is the scaled font size.
  const Vector2 s = m.Apply(pen);
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  item.rect = {s.x, static_cast<float>(list_.screenHeight) - s.y, width * sx, size * sy};
  item.fontSize = size * sy;
  item.color = c;
  item.bold = bold;
  item.textOffset = AppendText(text, item.textLength);
  list_.items.push_back(item);
}

}  // namespace engine
