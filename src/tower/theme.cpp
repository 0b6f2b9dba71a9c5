/*
 * Resolves a theme's ambient light, with a clear colour meaning unset.
 */
#include "tower/theme.h"

namespace ringfall::tower {

engine::Color Theme::ambientLight() const {
  return m_ThemeLight == engine::Color::clear() ? m_baseLight : m_ThemeLight;
}

}  // namespace ringfall::tower
