#pragma once
// Builds the frame's UiDrawList from the live canvases: every active,
// enabled Graphic in drawing order, placed on screen. Graphics call the Add
// functions from their Paint.

#include <string_view>
#include <vector>

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas;

class UiPainter {
 public:
  explicit UiPainter(UiDrawList& list) : list_(list) {}

  // Clears `list` and fills it for the current screen size.
  static void Build(UiDrawList& list);

  // `rect` is in the element's own space.
  void AddImage(const UiNodeFrame& frame, const UiRect& rect, std::string_view sprite, const Color& color,
                FillMethod fill = FillMethod::None, FillOrigin origin = FillOrigin::Left, bool clockwise = true,
                float amount = 1.0f);
  // A run whose pen starts at `pen` (own space, on the baseline) and is
  // `width` long, drawn at `size` (own-space units).
  void AddText(const UiNodeFrame& frame, Vector2 pen, float width, float size, const Color& color, bool bold,
               std::string_view text);

 private:
  // Screen placement of an own-space box: y-down centre box, rotation, mirror.
  void Place(UiDrawItem& item, const UiNodeFrame& frame, const UiRect& rect) const;
  uint32_t AppendText(std::string_view text, uint32_t& length);

  UiDrawList& list_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
