// The ball's round screens (game over, finish, new skin, the home button)
// laid out and captioned for the portrait window.

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/menu_scene_parts.h"
#include "menus/widget_kit.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

using engine::GameObject;
using engine::Vector2;

// Centres the anchor, so `pos` is an offset from the middle of the parent. A null object is
// skipped, which lets callers pass widgets the ball may lack.
void Place(GameObject* go, Vector2 size, Vector2 pos) {
  if (go) engine::RectTransform::Of(*go)->Place({0.5f, 0.5f}, size, pos);
}

// Sets the box even when the object has no Text. The font size is an upper limit: best fit may
// shrink the text down to 18.
void StyleText(GameObject* go, Vector2 size, Vector2 pos, int font, engine::Color color) {
  if (!go) return;
  Place(go, size, pos);
  if (auto* text = go->GetComponent<engine::Text>()) {
    text->SetFontSize(font);
    text->SetBestFitRange(18, font);
    text->SetResizeTextForBestFit(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = color;
    text->raycastTarget = false;
  }
}

// A null `sprite` keeps the picture the image already has, as the skin icons below need.
void StyleImage(GameObject* go, Vector2 size, Vector2 pos, const char* sprite) {
  if (!go) return;
  Place(go, size, pos);
  if (auto* image = go->GetComponent<engine::Image>()) {
    if (sprite) image->sprite = sprite;
  }
}

// Keys: Esc presses a back button, Space or Enter a confirm button.
enum class Key { None, Back, Confirm };

// Both key flags are written in every case, so Key::None also clears a key the button had before.
// An empty caption adds no label. The label is inset from the button: one of 560 by 150 gets a
// text box of 520 by 126, raised by 4.
void StyleButton(GameObject* go, Vector2 size, Vector2 pos, const char* sprite, const std::string& caption, int font,
                 Key key = Key::None) {
  StyleImage(go, size, pos, sprite);
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) {
    button->backKey = key == Key::Back;
    button->confirmKey = key == Key::Confirm;
  }
  if (go && !caption.empty()) Label("Text", go, {size.x - 40.0f, size.y - 24.0f}, {0.0f, 4.0f}, caption, font, kWhite);
}

// A dim full-screen backdrop as the screen's first child.
void Back(GameObject* screen, engine::Color color) {
  if (!screen) return;
  engine::RectTransform::Of(*screen)->Stretch();
  engine::Image* back = Backdrop(screen, color);
  // The screen already has children of its own; left as the last one, the backdrop would cover
  // them.
  back->gameObject()->transform()->SetSiblingIndex(0);
}

// Looks a child up by name and gives null for a missing parent or child. StyleButton accepts that
// null, so renaming a button in the scene silently leaves it without style, caption and key.
GameObject* Find(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// Restyles the widgets the ball already owns and adds the titles, captions and bars they lack.
// Screens and widgets are checked one by one, so a missing one does not stop the rest. Within a
// screen the backdrop goes in first, since the pieces placed at sibling index 1 count on it being
// at index 0.
void LayoutRoundScreens(BallController& ball) {
  // The round screens are laid out in reference pixels like the menu.
  if (GameObject* canvas = ball.canvas.get()) {
    // A scaler that is already there keeps its own settings.
    if (!canvas->GetComponent<engine::CanvasScaler>()) canvas->AddComponent<engine::CanvasScaler>();
  }
  GameObject* over = ball.screens.gameOver.get();
  Back(over, {0.05f, 0.05f, 0.12f, 0.72f});
  if (over) Label("title", over, {900.0f, 130.0f}, {0.0f, 780.0f}, Tr("GAME_OVER"), 90, kWhite);
  StyleText(ball.screens.gameOverRecord.get(), {800.0f, 130.0f}, {0.0f, 640.0f}, 56, kGold);
  StyleText(ball.screens.gameOverScore.get(), {700.0f, 140.0f}, {0.0f, 530.0f}, 110, kWhite);
  StyleText(ball.screens.gameOverBest.get(), {700.0f, 70.0f}, {0.0f, 410.0f}, 44, kWhite);
  // The old best is labelled as such, under its number.
  if (over)
    Label("bestCaption", over, {700.0f, 44.0f}, {0.0f, 360.0f}, Tr("BEST_SCORE"), 32, {0.75f, 0.78f, 0.88f, 1.0f});
  if (over)
    Picture("progressBack", over, {700.0f, 44.0f}, {0.0f, -420.0f}, "bar_bg")
        ->gameObject()
        ->transform()
        ->SetSiblingIndex(1);
  // The track above sits at index 1, just over the backdrop and under the screen's other children.
  // The fill repeats its size and position so that the two line up.
  StyleImage(ball.screens.gameOverProgressFill.get(), {700.0f, 44.0f}, {0.0f, -420.0f}, "bar_fill");
  if (auto* image = ball.screens.gameOverProgressFill ? ball.screens.gameOverProgressFill->GetComponent<engine::Image>()
                                                      : nullptr) {
    image->fillMethod = engine::FillMethod::Horizontal;
  }
  StyleText(ball.screens.gameOverProgressText.get(), {800.0f, 70.0f}, {0.0f, -490.0f}, 44, kWhite);
  StyleButton(ball.screens.restartButton.get(), {560.0f, 150.0f}, {0.0f, -640.0f}, "button_blue", Tr("RESTART"), 56,
              Key::Confirm);
  // Revive gets no key, so on this screen Space or Enter is tied to the restart button.
  StyleButton(ball.screens.reviveButton.get(), {560.0f, 130.0f}, {0.0f, -810.0f}, "button_green", Tr("REVIVE"), 48);

  // The empty caption means no label is made, so the font size of 40 goes unused.
  StyleButton(ball.screens.homeButton.get(), {120.0f, 120.0f}, {-450.0f, 860.0f}, "icon_home", "", 40, Key::Back);
  PinToScreen(ball.screens.homeButton.get(), {0.0f, 1.0f});

  GameObject* finish = ball.screens.finish.get();
  Back(finish, {0.05f, 0.12f, 0.08f, 0.72f});
  // Above the level line, clear of the corner buttons (home, cash) of a tall screen.
  if (finish) Label("title", finish, {760.0f, 130.0f}, {0.0f, 830.0f}, Tr("LEVEL_COMPLETE"), 84, kGold);
  StyleText(ball.screens.finishLevelText.get(), {800.0f, 110.0f}, {0.0f, 600.0f}, 72, kWhite);
  // The icon covers x -120 to -40 and the number is centred on x 40, so they read as one row about
  // the middle of the screen.
  if (finish) Picture("staminaIcon", finish, {80.0f, 80.0f}, {-80.0f, 470.0f}, "stamina");
  StyleText(ball.screens.finishStaminaText.get(), {200.0f, 80.0f}, {40.0f, 470.0f}, 56, kWhite);
  StyleText(ball.screens.finishTimeText.get(), {800.0f, 70.0f}, {0.0f, 370.0f}, 44, kWhite);
  StyleImage(ball.screens.finishSkinIcon.get(), {220.0f, 220.0f}, {0.0f, 140.0f}, nullptr);
  StyleText(ball.screens.finishSkinText.get(), {820.0f, 80.0f}, {0.0f, -10.0f}, 44, kWhite);
  GameObject* bar = ball.screens.finishSkinBar.get();
  StyleImage(bar, {600.0f, 44.0f}, {0.0f, -90.0f}, nullptr);
  // The track sprite is set just on an Image added here; a bar that came with one keeps its own
  // look.
  if (bar && !bar->GetComponent<engine::Image>()) bar->AddComponent<engine::Image>()->sprite = "bar_bg";
  // Offsets count from the parent's centre. The bar is at y -90 and the fill at zero, which lines
  // them up when the fill is the bar's child.
  StyleImage(ball.screens.finishSkinBarFill.get(), {600.0f, 44.0f}, {}, "bar_fill");
  if (auto* image = ball.screens.finishSkinBarFill ? ball.screens.finishSkinBarFill->GetComponent<engine::Image>()
                                                   : nullptr) {
    image->fillMethod = engine::FillMethod::Horizontal;
  }
  StyleButton(Find(finish, "nextStageBTN"), {560.0f, 160.0f}, {0.0f, -560.0f}, "button_green", Tr("NEXT"), 56,
              Key::Confirm);
  // The slot covers y -430 to -170. That leaves 50 free above the next button, whose top is at
  // -480, and 58 below the skin bar, whose lower edge is at -112.
  Place(ball.screens.finishAdSlot.get(), {900.0f, 260.0f}, {0.0f, -300.0f});

  GameObject* skin = ball.screens.newSkin.get();
  Back(skin, {0.0f, 0.0f, 0.0f, 0.7f});
  if (skin) {
    GameObject* card = Picture("card", skin, {860.0f, 1000.0f}, {}, "", kPaper)->gameObject();
    // Index 1 puts the card over the dim backdrop but under the icon and buttons the screen
    // already had. It reaches 500 up and down, enough for the title's top at 435 and the cancel
    // button's lower edge at -400.
    card->transform()->SetSiblingIndex(1);
    Label("title", skin, {760.0f, 110.0f}, {0.0f, 380.0f}, Tr("NEW_SKIN"), 72, kInk);
  }
  StyleImage(ball.screens.newSkinIcon.get(), {320.0f, 320.0f}, {0.0f, 120.0f}, nullptr);
  // The two answers take different keys: Space or Enter accepts the video, Esc declines it.
  StyleButton(Find(skin, "skinAgreeBTN"), {560.0f, 140.0f}, {0.0f, -170.0f}, "button_green", Tr("WATCH_VIDEO"), 48,
              Key::Confirm);
  StyleButton(Find(skin, "skinCancelBTN"), {560.0f, 120.0f}, {0.0f, -340.0f}, "button_grey", Tr("NO_THANKS"), 44,
              Key::Back);
}

}  // namespace ringfall::menus
