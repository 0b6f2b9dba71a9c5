#pragma once
// PageDots: a row of dots that tells where the player is. A marked
// dot shows the "have" sprite at full opacity, the others the "no" sprite
// at 0.8. SkinListPages keeps the skin list's dots on the page in view.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class ScrollRect;
}

namespace ringfall::menus {

class PageDots : public engine::Cloneable<PageDots> {
 public:
  std::vector<engine::Ref<engine::GameObject>> dots;  // each with an Image
  std::string haveSprite = "disc", noSprite = "disc";
  engine::Color haveColor{1.0f, 0.8f, 0.25f, 1.0f};
  engine::Color noColor{0.55f, 0.6f, 0.7f, 1.0f};

  // Marks dot `index` only, and shows the dots.
  void SetProgress(int index);
  // Marks every dot whose index is at most dots x currValue / MaxValue.
  void SetProgress(float currValue, float MaxValue);
  void SetVisible(bool shown);
  // Which dots are marked now (tests and the bot read them).
  std::vector<bool> marked() const;

 private:
  void Mark(int index, bool on);
};

// The page of a vertical list in view: 0 at the top, pages - 1 at the end,
// from the scroll's normalized position (1 at the top, 0 at the end).
int ListPageInView(float verticalNormalized, int pages);
// Pages of a list whose content is `content` tall in a view `view` tall.
int ListPages(float content, float view);

// On the skin list: keeps as many dots as the list has pages, and marks the
// page in view as the list is scrolled or laid out again.
class SkinListPages : public engine::Cloneable<SkinListPages> {
 public:
  engine::Ref<engine::GameObject> list;  // the object with the list's ScrollRect
  engine::Ref<engine::GameObject> dotsParent;
  float dotSize = 28.0f, dotGap = 18.0f;

  void LateUpdate() override;

 private:
  void Rebuild(int pages);
  int pages_ = -1;
  int shown_ = -1;
};

}  // namespace ringfall::menus
