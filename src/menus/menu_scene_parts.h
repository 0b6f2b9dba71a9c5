#pragma once
// The builders of the menu scene's panels (menu_scene.cpp calls them in
// drawing order).

class MenuRouter;
namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace engine {
class GameObject;
}

namespace ringfall::menus {

void BuildShop(MenuRouter& ui, engine::GameObject* secondBox);
void BuildTopUp(MenuRouter& ui, engine::GameObject* secondBox);
void BuildBubble(engine::GameObject* canvas);
// Lays out the ball's own round screens (game over, finish, new skin).
void LayoutRoundScreens(ringfall::round::BallController& ball);

}  // namespace ringfall::menus
