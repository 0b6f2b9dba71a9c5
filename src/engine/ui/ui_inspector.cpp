/*
 * Walks the active root canvases and turns what they would draw into a flat list of widgets with
 * screen boxes, then checks that list for layout faults. InspectUi collects: for an object that is
 * not transparent it builds a path, adds an entry for a control it carries, then entries for its
 * graphics, with boxes mapped from own space to y-down pixels. ReadableTexts and
 * FindLayoutProblems read the finished snapshot, not the canvases. They rely on list order being
 * drawing order, since a later image counts as lying on top of an earlier text.
 */
#include "engine/ui/ui_inspector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

// Collects names from the object upward and stops once the root's own name is in front: "Ok"
// inside "Panel" under the root "Hud" gives "Hud/Panel/Ok".
std::string PathUnder(const GameObject& go, const GameObject& root) {
  std::string path = go.name();
  for (const Transform* t = go.transform()->parent(); t; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
    if (t->gameObject() == &root) break;
  }
  return path;
}

// Own-space box -> screen box (y down), and whether a mask cuts it.
struct Placed {
  UiRect screen;  // y down
  bool visible = false;
  bool clipped = false;
};

// The cut by the mask comes before the flip, since clipRect is in the same y-up space as the
// mapped box. On a screen 600 high, a box at y 100 and 50 high has its top at 150 and so lands at
// y 450.
Placed Place(const UiNodeFrame& frame, const UiRect& own, float screenHeight) {
  Placed p;
  UiRect up = TransformBounds(frame.toScreen, own);
  if (frame.clipped) {
    const UiRect cut = UiRect::Intersect(up, frame.clipRect);
    // Half a pixel of loss is tolerated: a box 100 wide cut to 99.7 is not clipped, one cut to 99
    // is.
    p.clipped = cut.width + 0.5f < up.width || cut.height + 0.5f < up.height;
    up = cut;
  }
  // This also drops the empty overlap of a box wholly outside its mask.
  p.visible = up.width > 0.5f && up.height > 0.5f;
  p.screen = {up.x, screenHeight - up.yMax(), up.width, up.height};
  return p;
}

// The lines a text shows, as one box in its own space.
bool TextInk(const Text& text, const UiRect& box, UiRect& ink) {
  const TextLayout& l = text.layout();
  if (l.lines.empty()) return false;
  // The extremes start inverted, so when no line has a width the box stays inside out and the test
  // after the loop returns false.
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (const TextLine& line : l.lines) {
    if (line.width <= 0.0f) continue;
    x0 = std::min(x0, box.x + line.x);
    x1 = std::max(x1, box.x + line.x + line.width);
    // A line's top is a distance down from the box's top edge while own space is y up, hence the
    // subtraction: in a box from 0 to 100, a line with top 10 and height 20 spans 70 to 90.
    y1 = std::max(y1, box.yMax() - line.top);
    y0 = std::min(y0, box.yMax() - line.top - line.height);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  ink = UiRect::MinMax(x0, y0, x1, y1);
  return true;
}

// The first match wins, so an object with both a Button and a ScrollRect is a "button". Null means
// no control.
const char* ControlKind(const GameObject& go) {
  if (go.GetComponent<Button>()) return "button";
  if (go.GetComponent<Toggle>()) return "toggle";
  if (go.GetComponent<Slider>()) return "slider";
  if (go.GetComponent<ScrollRect>()) return "scroll";
  return nullptr;
}

}  // namespace

UiSnapshot InspectUi() {
  UiSnapshot snap;
  snap.screenWidth = Device::screenWidth();
  snap.screenHeight = Device::screenHeight();
  const float h = static_cast<float>(snap.screenHeight);
  std::vector<Canvas*> canvases;
  Canvas::ActiveRootCanvases(canvases);
  int order = 0;
  for (Canvas* canvas : canvases) {
    const GameObject& root = *canvas->gameObject();
    UiWalk::Canvas(
        *canvas,
        [&](GameObject& go, const UiNodeFrame& frame) {
          if (frame.alpha <= 0.0f) return;
          const std::string path = PathUnder(go, root);
          if (const char* kind = ControlKind(go)) {
            // A control is listed by its whole rect even when it has no graphic, ahead of the
            // object's graphics. Its alpha field keeps the default 1.
            const Placed p = Place(frame, frame.rect, h);
            if (p.visible) {
              UiWidgetInfo w;
              w.path = path;
              w.kind = kind;
              w.x = p.screen.x, w.y = p.screen.y, w.width = p.screen.width, w.height = p.screen.height;
              w.clipped = p.clipped;
              w.canvasOrder = order;
              snap.widgets.push_back(std::move(w));
            }
          }
          for (const auto& c : go.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            // Components that are not graphics come out of the cast as null. Disabled graphics and
            // those being destroyed are passed over, as in the painter.
            if (!g || !g->enabled() || g->isDestroying()) continue;
            if (g->drawColor().a * frame.alpha <= 0.0f) continue;
            UiWidgetInfo w;
            w.path = path;
            w.canvasOrder = order;
            w.alpha = g->drawColor().a * frame.alpha;
            if (const auto* text = dynamic_cast<const Text*>(g)) {
              if (text->text().empty()) continue;
              UiRect ink;
              // The box listed is that of the lines, not of the element, so a short label in a
              // wide element does not seem to overlap its neighbours.
              if (!TextInk(*text, frame.rect, ink)) continue;
              const Placed p = Place(frame, ink, h);
              if (!p.visible) continue;
              w.kind = "text";
              w.text = text->text();
              // The length of the mapped y axis is the vertical scale whatever the rotation: a
              // quarter turn at scale 1.5 has c = -1.5 and d = 0, so sy is 1.5 and a size of 20
              // reads as 30.
              const float sy = std::sqrt(frame.toScreen.c * frame.toScreen.c + frame.toScreen.d * frame.toScreen.d);
              w.fontSize = text->layout().fontSize * sy;
              w.clipped = p.clipped || text->layout().truncated;
              w.x = p.screen.x, w.y = p.screen.y, w.width = p.screen.width, w.height = p.screen.height;
            } else {
              const Placed p = Place(frame, frame.rect, h);
              if (!p.visible) continue;
              w.kind = "image";
              w.clipped = p.clipped;
              w.x = p.screen.x, w.y = p.screen.y, w.width = p.screen.width, w.height = p.screen.height;
            }
            snap.widgets.push_back(std::move(w));
          }
        },
        [](const UiRect&) { return 0; });
    // Counted for a canvas without listed widgets too, so the number stays its place in the
    // drawing order.
    ++order;
  }
  return snap;
}

namespace {

bool IsWide(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

std::string WideCharacters(const std::string& text) {
  std::string found;
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const size_t n = utf8::DecodeAt(text, pos, c);
    // Nothing decoded here: step over one byte, or the loop would stay at this position for good.
    if (n == 0) {
      ++pos;
      continue;
    }
    if (IsWide(c) && c != U'\u5143') utf8::Append(found, c);
    pos += n;
  }
  return found;
}

float Overlap(const UiWidgetInfo& a, const UiWidgetInfo& b) {
  // Negative when the boxes are apart. Both sides are tested below because two negative ones would
  // multiply to a positive area.
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

std::string Describe(const UiWidgetInfo& w) {
  return w.path + " \"" + w.text + "\" at " + std::to_string(static_cast<int>(w.x)) + "," +
         std::to_string(static_cast<int>(w.y)) + " " + std::to_string(static_cast<int>(w.width)) + "x" +
         std::to_string(static_cast<int>(w.height));
}

}  // namespace

// Covering is judged at the text's centre point, so an image over just one end leaves it readable.
// Control entries do not cover a text; the images listed for them can.
std::vector<UiWidgetInfo> ReadableTexts(const UiSnapshot& snap) {
  std::vector<UiWidgetInfo> seen;
  for (size_t i = 0; i < snap.widgets.size(); ++i) {
    const UiWidgetInfo& t = snap.widgets[i];
    if (t.kind != "text") continue;
    const float cx = t.x + t.width * 0.5f, cy = t.y + t.height * 0.5f;
    bool covered = false;
    for (size_t j = i + 1; j < snap.widgets.size() && !covered; ++j) {
      const UiWidgetInfo& o = snap.widgets[j];
      covered = o.kind == "image" && o.alpha >= 0.5f && cx >= o.x && cx <= o.x + o.width && cy >= o.y &&
                cy <= o.y + o.height;
    }
    if (!covered) seen.push_back(t);
  }
  return seen;
}

std::vector<std::string> FindLayoutProblems(const UiSnapshot& snap, const LayoutCheck& check) {
  std::vector<std::string> problems;
  const std::vector<UiWidgetInfo> texts = ReadableTexts(snap);
  constexpr float kSlack = 1.0f;
  for (size_t i = 0; i < texts.size(); ++i) {
    const UiWidgetInfo& a = texts[i];
    // With the slack, a text at x -0.8 still passes and one at -1.5 is reported.
    if (a.x < -kSlack || a.y < -kSlack || a.x + a.width > snap.screenWidth + kSlack ||
        a.y + a.height > snap.screenHeight + kSlack) {
      problems.push_back(Describe(a) + " leaves the window");
    }
    const std::string wide = check.wideScript ? std::string() : WideCharacters(a.text);
    // An unset allowWide permits nothing. It is tested first because calling an empty
    // std::function throws.
    if (!wide.empty() && !(check.allowWide && check.allowWide(a))) {
      problems.push_back(Describe(a) + " shows " + wide);
    }
    // Starting at i + 1 looks at each pair once, so an overlap is reported a single time.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const UiWidgetInfo& b = texts[j];
      // A few pixels of touching line boxes are not an overlap a player sees.
      if (Overlap(a, b) > 0.1f * std::min(a.width * a.height, b.width * b.height)) {
        problems.push_back(Describe(a) + " overlaps " + Describe(b));
      }
    }
  }
  return problems;
}

}  // namespace engine
