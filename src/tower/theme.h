#pragma once
// Theme: one level look, a component on a scene object (one per theme, set
// up by the scene builder): its kind, background and effect templates, the
// pole and plate materials, and its ambient light. A material or template
// left empty means "the theme does not set it".

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "tower/theme_type.h"

namespace engine {
struct Material;
}

namespace ringfall::tower {

class Theme : public engine::Cloneable<Theme> {
 public:
  ThemeType m_ThemeType = Defualt;
  std::string m_BackGround;                        // template name, or empty
  std::string m_Effect;                            // template name, or empty
  std::shared_ptr<engine::Material> m_ClinderMat;  // pole
  std::shared_ptr<engine::Material> m_Panzi;       // safe plates ("Untagged")
  std::shared_ptr<engine::Material> x_Panzi;       // city plates ("chenshi")
  std::shared_ptr<engine::Material> m_DiePanzi;    // deadly plates ("Fail")
  engine::Color m_baseLight = engine::Color::white();
  engine::Color m_ThemeLight = engine::Color::clear();

  // m_ThemeLight, or m_baseLight while m_ThemeLight is (0, 0, 0, 0).
  engine::Color ambientLight() const;
};

}  // namespace ringfall::tower
