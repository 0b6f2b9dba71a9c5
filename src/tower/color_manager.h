#pragma once
// ColorManager: the colour palette of a level, on the scene object
// "colorScheme" next to the theme switcher. Each palette pair is a reference
// material the scene draws with and a list of palette materials; applying
// palette `color` copies list[color]'s colour into the reference. The start
// step (and ChangeThemes(), when a round is requested) also picks the
// level's theme, before the tower controller dresses its first layer.

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
struct Material;
}

namespace ringfall::tower {

class ColorManager : public engine::Component {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;

  void Start() override;
  // Re-applies theme and palette for the current level or hell stage.
  void ChangeThemes();
  // The ball's resting colour: mcC[(shift + currentLevel) mod 10].
  void ApplyRestingBallColour();
  // Copies palette `color` into the reference materials.
  void ApplyPalette();

  // Palette index for level `level` whose row asks for `rowColor`: the row's
  // value when 1 <= rowColor < the palette count, else level mod 10.
  int PaletteFor(int level, int rowColor) const;
  // Entries every palette list has.
  int paletteCount() const;

  MaterialPtr mcRef, platformRef, baseCylinderRef, badassRef, backgroundRef;
  std::vector<MaterialPtr> mcC, platform, baseCylinder, BadassRefList, background;
  MaterialPtr mcRefTransp, mcRefSuper, trailRef, trailGlobal;
  int color = 0;  // palette in use
  int shift = 0;  // offset of the ball's resting colour (scene)
  bool isGlowing = false;

 private:
  void ChooseForLevel(bool hellMode);
};

}  // namespace ringfall::tower
