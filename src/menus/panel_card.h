#pragma once
// The frame most panels share: a dimmed full-screen backdrop, a card on it
// and the card's close button in its top right corner.

#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "menus/widget_kit.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ringfall::menus {

// A dimmed full-screen panel with a card `size` big; returns the card.
engine::GameObject* Card(engine::GameObject* root, engine::Vector2 size, engine::Vector2 pos = {},
                         engine::Color color = kPaper);
// The close button of a card `cardSize` big; Esc presses it too.
engine::Button* CloseButton(engine::GameObject* card, engine::Vector2 cardSize, std::function<void()> onClick,
                            engine::Color color = kInk);

}  // namespace ringfall::menus
