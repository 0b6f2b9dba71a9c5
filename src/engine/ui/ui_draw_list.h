#pragma once
// The interface of one frame as flat 2D drawing commands, in draw order, for
// the renderer (GL on desktop, counted by tests headless). Independent of the
// 3D render list; the renderer draws it on top of the scene.
//
// Coordinates are screen pixels with the origin at the top left, y down.
// A rect or image is the box `rect` turned by `rotation` degrees about its
// centre (counter-clockwise as seen on screen) and mirrored left-right first
// when `flipX`. A text run is one line's worth of text in one style: its pen
// starts at `rect.x, rect.y` on the baseline and `rect.width` is its measured
// width; glyphs are drawn at `fontSize` pixels. Items with a clip index are
// cut to that clip rect (scroll lists).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left / Right; Vertical: Bottom / Top; radial: the side where the sweep starts.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

enum class UiDrawKind : uint8_t { Rect, Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Rect;
  UiRect rect;
  float rotation = 0.0f;
  bool flipX = false;
  Color color;
  // Image: the sprite name; text: the run's UTF-8 text. A slice of UiDrawList::text.
  uint32_t textOffset = 0;
  uint32_t textLength = 0;
  // Image fill.
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  // Text.
  float fontSize = 0.0f;
  bool bold = false;
  int clip = -1;  // index into UiDrawList::clips, -1 for none
};

struct UiDrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<UiDrawItem> items;
  std::vector<UiRect> clips;
  std::string text;  // sprite names and text runs, referenced by the items

  std::string_view TextOf(const UiDrawItem& item) const {
    return std::string_view(text).substr(item.textOffset, item.textLength);
  }
  // Keeps the capacity, so a steady frame allocates nothing.
  void Clear() {
    items.clear();
    clips.clear();
    text.clear();
  }
  int CountOf(UiDrawKind kind) const {
    int n = 0;
    for (const UiDrawItem& i : items) n += i.kind == kind ? 1 : 0;
    return n;
  }
};

}  // namespace engine
