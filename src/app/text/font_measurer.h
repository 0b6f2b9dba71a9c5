#pragma once
// The engine's TextMeasurer on the real interface font, so labels wrap and
// fit as they are drawn. Installed by the window for its run.

#include "app/text/ttf_font.h"
#include "engine/ui/text_measurer.h"

namespace ringfall::app {

class FontMeasurer final : public engine::TextMeasurer {
 public:
  // `bold` may be null: bold text is measured with the regular face.
  FontMeasurer(TtfFont& regular, TtfFont* bold) : regular_(regular), bold_(bold) {}

  float Width(std::string_view utf8, float size, bool bold) const override;
  float LineHeight(float size) const override;
  float Ascent(float size) const override;

 private:
  TtfFont& regular_;
  TtfFont* bold_;
};

}  // namespace ringfall::app
