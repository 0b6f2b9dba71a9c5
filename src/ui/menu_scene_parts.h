#pragma once
// The builders of the menu scene's panels (menu_scene.cpp calls them in
// drawing order).

class UI;
class mc;

namespace engine {
class GameObject;
}

namespace ui::parts {

void BuildHome(UI& ui, engine::GameObject* canvas);
void BuildInRound(UI& ui, mc& ball, engine::GameObject* canvas);
void BuildShop(UI& ui, engine::GameObject* secondBox);
void BuildTopUp(UI& ui, engine::GameObject* secondBox);
void BuildHellMode(UI& ui, engine::GameObject* canvas);
void BuildSevenDay(UI& ui, engine::GameObject* canvas);
void BuildPause(UI& ui, engine::GameObject* canvas);
void BuildRevive(UI& ui, engine::GameObject* canvas);
void BuildSkinProgress(UI& ui, engine::GameObject* canvas);
void BuildSmallPanels(UI& ui, engine::GameObject* canvas);
void BuildMessageBox(UI& ui, engine::GameObject* canvas);
void BuildBubble(engine::GameObject* canvas);
// The VIP button (and its badge) on the home screen; the VIP offer panel.
void BuildVipButton(UI& ui, engine::GameObject* home);
void BuildVipOffer(UI& ui, engine::GameObject* canvas);
// Lays out the ball's own round screens (game over, finish, new skin).
void LayoutRoundScreens(mc& ball);

}  // namespace ui::parts
