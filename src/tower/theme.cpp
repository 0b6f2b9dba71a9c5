/*
 * Picks a theme's light; only all-zero counts as unset, so opaque black is still used as a colour.
 */
#include "tower/theme.h"

engine::Color Theme::ambientLight() const {
  return m_ThemeLight == engine::Color::clear() ? m_baseLight : m_ThemeLight;
}
