#pragma once
// The scene's 15 level looks and 10 colour palettes (scene content). A look
// without plate colours keeps the palette's colours on its plates.

#include <array>
#include <optional>

#include "engine/math/color.h"
#include "tower/theme_type.h"

namespace ringfall::tower {

struct ThemeLook {
  const char* name;
  ThemeType type;
  std::optional<engine::Color> plate;       // m_Panzi
  std::optional<engine::Color> city;        // x_Panzi
  std::optional<engine::Color> deadly;      // m_DiePanzi
  std::optional<engine::Color> pole;        // m_ClinderMat
  bool glassy;                              // plates drawn see-through
  engine::Color light;                      // m_ThemeLight; clear = use the base light
  std::optional<engine::Color> background;  // its backdrop; none: the palette's background
  bool hasEffect;                           // a background effect of its own
};

inline constexpr int kPaletteCount = 10;

struct Palette {
  engine::Color ball;
  engine::Color platform;
  engine::Color pole;
  engine::Color deadly;
  engine::Color background;
};

const std::array<ThemeLook, 15>& ThemeLooks();
const std::array<Palette, kPaletteCount>& Palettes();
// The ball's charged and see-through looks.
engine::Color SuperBallColor();

}  // namespace ringfall::tower
