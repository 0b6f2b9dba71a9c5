#pragma once
// The menu's part of the game scene: the menu canvas with every panel, the
// ball's skin models, the cell templates of the lists, the layout of the
// ball's round screens, and the links between the menu and the ball. The
// scene builder calls BuildMenuScene after the ball is built.

namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace engine {
class GameObject;
}

namespace ringfall::menus {

class MenuRouter;

// The menu's canvas draws over the round screens (0); its full-screen
// panels draw over the cash-reward buttons (50), under a shown ad.
inline constexpr int kPanelsSortingOrder = 60;

// Registers the cell templates (idempotent).
void RegisterMenuTemplates();

// Builds the menu for `ball`; `camera` is the object the round-start
// animation moves (may be null).
MenuRouter* BuildMenuScene(ringfall::round::BallController& ball, engine::GameObject* camera);

}  // namespace ringfall::menus
