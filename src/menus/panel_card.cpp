/*
 * Builds the backdrop and card that panels put their widgets on, and a matching close button;
 * content belongs on the returned card, not on the root.
 */
#include "menus/panel_card.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace ringfall::menus {

engine::GameObject* Card(engine::GameObject* root, engine::Vector2 size, engine::Vector2 pos, engine::Color color) {
  Backdrop(root);
  engine::GameObject* card = Picture("card", root, size, pos, "", color)->gameObject();
  card->GetComponent<engine::Image>()->raycastTarget = true;  // taps on the card stay on it
  return card;
}

engine::Button* CloseButton(engine::GameObject* card, engine::Vector2 cardSize, std::function<void()> onClick,
                            engine::Color color) {
  // The centre sits 70 in from the card's top and right edges. On an 800 by 600 card that is (330,
  // 230), which leaves a 20 margin around the 100 wide button.
  engine::Button* button = Btn("close", card, {100.0f, 100.0f}, {cardSize.x * 0.5f - 70.0f, cardSize.y * 0.5f - 70.0f},
                               "icon_close", "", std::move(onClick));
  button->GetComponent<engine::Image>()->color = color;
  button->backKey = true;
  return button;
}

}  // namespace ringfall::menus
