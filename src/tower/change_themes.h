#pragma once
// ChangeThemes: the theme switcher on the scene object "colorScheme". It
// picks one of the 15 theme objects for a level, sets the ambient light,
// swaps the background and the background effect, and tells the ball its
// break style. The chosen theme is read by the builder and the dressing.

#include <vector>

#include "engine/math/color.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "tower/theme.h"

namespace ringfall::tower {

class ChangeThemes : public engine::Component {
 public:
  static constexpr int kThemeCount = 15;
  static constexpr const char* kObjectName = "colorScheme";

  // Apply theme `index` (any integer, taken modulo 15); `gameType` is not used.
  void change(int gameType, int index);

  // The theme in use on the "colorScheme" object, or nullptr when none is chosen.
  static Theme* m_chooseTheme();
  // Its kind; Defualt when no theme is chosen.
  static ThemeType chosenType();

  // ((index mod 15) + 15) mod 15.
  static int ThemeIndex(int index);
  // The ball's break style for theme index i: 1 glass (1 to 4), 2 the other
  // kind (0, 5, 10 to 14), 0 none (6 to 9).
  static int GlassStyle(int themeIndex);

  engine::Ref<engine::GameObject> m_BackGroundParent;
  engine::Ref<engine::GameObject> m_EffectParent;
  engine::Ref<engine::GameObject> m_BackGroundBase;
  std::vector<engine::Ref<engine::GameObject>> m_Themes;  // the theme objects, indices 0 to 14
  engine::Ref<Theme> m_chooseThemeInstance;
  // The ambient light the last applied theme asks for. It tints the scene's
  // main light, `sceneLight`, when one is set.
  engine::Color ambientLight = engine::Color::white();
  engine::Ref<engine::Light> sceneLight;
};

}  // namespace ringfall::tower
