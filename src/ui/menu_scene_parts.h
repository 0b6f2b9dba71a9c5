#pragma once
// The builders of the menu scene's panels (menu_scene.cpp calls them in
// drawing order).

class UI;
namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace engine {
class GameObject;
}

namespace ui::parts {

void BuildShop(UI& ui, engine::GameObject* secondBox);
void BuildTopUp(UI& ui, engine::GameObject* secondBox);
void BuildBubble(engine::GameObject* canvas);
// Lays out the ball's own round screens (game over, finish, new skin).
void LayoutRoundScreens(ringfall::round::BallController& ball);

}  // namespace ui::parts
