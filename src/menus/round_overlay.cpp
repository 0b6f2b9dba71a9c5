/*
 * Builds the widgets drawn over a running round and switches them on and off. BuildRoundOverlay
 * creates the node tree under the canvas, moves the ball's own header widgets into it and stores
 * references to the nodes in the panel. The Show methods then toggle or relabel those stored
 * nodes, so they depend on the build having run. The tip is timed: ShowTip sets the remaining
 * seconds, and Tick has to be fed the elapsed time to hide it again.
 */
#include "menus/round_overlay.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/menu_router.h"
#include "menus/swipe_hint.h"
#include "menus/widget_kit.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

using engine::GameObject;
using engine::Vector2;

}  // namespace

void RoundOverlay::ShowHeader(bool shown) { Show(header, shown); }
void RoundOverlay::ShowHellHeader(bool shown) { Show(hellHeader, shown); }

// Changes the two texts alone; whether they can be seen is up to ShowHellHeader.
void RoundOverlay::SetHellTexts(const std::string& current, const std::string& remain) {
  SetLabel(hellCurrent.get(), current);
  SetLabel(hellRemain.get(), remain);
}

void RoundOverlay::ShowSwipeHint(bool shown) { Show(swipeHint, shown); }

// Compares with the current state first, so repeated calls with the same value leave the node
// untouched.
void RoundOverlay::ShowPauseButton(bool shown) {
  if (pauseButton && pauseButton->activeSelf() != shown) pauseButton->SetActive(shown);
}

// A second call while a tip is up replaces its text and icon and restarts the time; tips are not
// queued.
void RoundOverlay::ShowTip(const std::string& text, const std::string& icon, float seconds) {
  SetLabel(tipText.get(), text);
  if (engine::Image* image = tipIcon ? tipIcon->GetComponent<engine::Image>() : nullptr) image->sprite = icon;
  tipTime_ = seconds;
  Show(tip, true);
}

// A hidden tip returns early, so its time stands still. A tip of 2 seconds ticked by 0.5 goes away
// on the fourth tick, and one shown for 0 seconds on the next.
void RoundOverlay::Tick(float seconds) {
  if (!tip || !tip->activeSelf()) return;
  tipTime_ -= seconds;
  if (tipTime_ <= 0.0f) Show(tip, false);
}

RoundOverlay* BuildRoundOverlay(GameObject* canvas, BallController& ball) {
  GameObject* round = Fill("gameScence", canvas, false);
  auto* panel = round->AddComponent<RoundOverlay>();
  // Looks the router up when pressed, not when built, so the overlay can be created before the
  // router or its pause panel exists.
  engine::Button* pause = Btn("pauseButton", round, {120.0f, 120.0f}, {450.0f, 860.0f}, "icon_pause", "", [] {
    if (MenuRouter* menu = MenuRouter::Instance(); menu && menu->panels.pause) menu->panels.pause->Open();
  });
  pause->backKey = true;  // Esc pauses a round
  PinToScreen(pause->gameObject(), {1.0f, 1.0f});
  panel->pauseButton = pause->gameObject();

  GameObject* info = Fill("InfoBox", round);
  panel->header = info;
  // The ball's header joins the in-round header.
  auto place = [&](const engine::Ref<GameObject>& go, Vector2 size, Vector2 pos, int font, engine::Color color) {
    // A widget the ball does not have is skipped and the rest of the header is still laid out.
    if (GameObject* o = go.get()) {
      // Reparenting comes before Place, because the position below is an offset from the new
      // parent.
      o->transform()->SetParent(info->transform(), false);
      engine::RectTransform::Of(*o)->Place({0.5f, 0.5f}, size, pos);
      if (auto* text = o->GetComponent<engine::Text>()) {
        text->SetFontSize(font);
        // Long text shrinks from the given size down to 18 to stay in its box.
        text->SetBestFitRange(18, font);
        text->SetResizeTextForBestFit(true);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->color = color;
        text->raycastTarget = false;  // a swipe over the header still turns the tower
      }
    }
  };
  // The track is added before the bar joins the header, which makes it the earlier sibling and
  // keeps it behind the fill.
  if (GameObject* bar = ball.screens.progressBar.get()) {
    Picture("progressBack", info, {620.0f, 44.0f}, {0.0f, 760.0f}, "bar_bg");
    if (auto* image = bar->GetComponent<engine::Image>()) {
      image->sprite = "bar_fill";
      image->fillMethod = engine::FillMethod::Horizontal;
      image->raycastTarget = false;
    }
  }
  // Same size and position as the track, so the fill covers it exactly. The font size of 0 matters
  // just for widgets with a Text.
  place(ball.screens.progressBar, {620.0f, 44.0f}, {0.0f, 760.0f}, 0, kWhite);
  place(ball.screens.levelFrom, {110.0f, 110.0f}, {-390.0f, 760.0f}, 54, kWhite);
  place(ball.screens.levelTo, {110.0f, 110.0f}, {390.0f, 760.0f}, 54, kWhite);
  place(ball.screens.scoreText, {600.0f, 140.0f}, {0.0f, 620.0f}, 110, kWhite);
  place(ball.screens.bestText, {600.0f, 60.0f}, {0.0f, 530.0f}, 40, kWhite);
  // The streak count sits under the header, clear of the ball and its trail.
  place(ball.screens.scoreNowText, {300.0f, 90.0f}, {0.0f, 440.0f}, 64, kGold);
  // The header keeps to the top edge in any window.
  for (int i = 0; i < info->transform()->childCount(); ++i) {
    // Runs after the widgets above have joined the header, so it reaches the track and the moved
    // widgets alike. Anything added to the header after this loop needs its own PinToScreen.
    PinToScreen(info->transform()->GetChild(i)->gameObject(), {0.5f, 1.0f});
  }

  // A sibling of the normal header, not a child, so either one can be shown without the other.
  GameObject* hell = Fill("HelInfoBox", round, false);
  panel->hellHeader = hell;
  panel->hellCurrent = Label("HELLCURRENTTEXT", hell, {700.0f, 110.0f}, {0.0f, 700.0f}, "", 96, kWhite)->gameObject();
  panel->hellRemain = Label("HELLREMAINTEXT", hell, {800.0f, 70.0f}, {0.0f, 600.0f}, "", 44, kWhite)->gameObject();
  PinToScreen(panel->hellCurrent.get(), {0.5f, 1.0f});
  PinToScreen(panel->hellRemain.get(), {0.5f, 1.0f});

  GameObject* hint = Node("swipeHint", round, {900.0f, 260.0f}, {0.0f, -300.0f}, false);
  Picture("back", hint, {900.0f, 260.0f}, {}, "", kNight);
  Picture("left", hint, {100.0f, 100.0f}, {-360.0f, 0.0f}, "icon_arrow_left");
  Picture("right", hint, {100.0f, 100.0f}, {360.0f, 0.0f}, "icon_arrow_right");
  Label("text", hint, {600.0f, 200.0f}, {}, Tr("SWIPE_TO_TURN"), 52, kWhite);
  hint->AddComponent<SwipeHint>();
  panel->swipeHint = hint;

  GameObject* tip = Node("skinTip", round, {760.0f, 180.0f}, {0.0f, 380.0f}, false);
  Picture("back", tip, {760.0f, 180.0f}, {}, "", kPaper);
  // The icon spans x -360 to -220 and the text box -200 to 340, inside a card that reaches 380 to
  // both sides. Sprite and empty text are placeholders that ShowTip replaces.
  panel->tipIcon = Picture("skinIcon", tip, {140.0f, 140.0f}, {-290.0f, 0.0f}, "skin_06")->gameObject();
  panel->tipText = Label("skinText", tip, {540.0f, 150.0f}, {70.0f, 0.0f}, "", 40, kInk)->gameObject();
  panel->tip = tip;
  return panel;
}

}  // namespace ringfall::menus
