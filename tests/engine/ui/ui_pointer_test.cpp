/*
 * Plays taps, drags and mouse moves over small widget trees and checks which widget reacts. Input
 * passes through the input stage to a raycast that picks the topmost graphic accepting it, and
 * from there to a button or toggle on that graphic or above it in the hierarchy. Clicks are mostly
 * counted through listeners, while tints and the event system's queries show the state in between.
 * Widgets created later lie over their earlier siblings, so the order of creation is part of each
 * setup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

TEST_F(UiTest, ATapOnAButtonClicksItOnce) {
  MakeCanvas();
  int clicks = 0;
  MakeButton("ok", canvasObject, {200, 100}, {0, 0}, &clicks);
  Tap(Screen({50, 20}));
  EXPECT_EQ(clicks, 1);
  // The button reaches 100 to either side of the centre, so a tap at x 300 misses it and the count
  // stays.
  Tap(Screen({300, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  MakeCanvas();
  int a = 0, b = 0;
  MakeButton("a", canvasObject, {200, 100}, {-200, 0}, &a);
  MakeButton("b", canvasObject, {200, 100}, {200, 0}, &b);
  Press(Screen({-200, 0}));
  MoveTo(Screen({200, 0}));
  // The press belongs to a and the release lands on b, so neither gets a click.
  Release();
  EXPECT_EQ(a + b, 0);
  // Leaving and coming back before the release still clicks.
  Press(Screen({-200, 0}));
  MoveTo(Screen({0, 300}));
  MoveTo(Screen({-190, 10}));
  Release();
  EXPECT_EQ(a, 1);
  // Pressing beside it and releasing on it does not.
  Press(Screen({0, 500}));
  MoveTo(Screen({200, 0}));
  Release();
  EXPECT_EQ(b, 0);
}

TEST_F(UiTest, TheTopmostRaycastTargetTakesThePress) {
  MakeCanvas();
  int below = 0, above = 0;
  MakeButton("below", canvasObject, {400, 400}, {0, 0}, &below);
  MakeButton("above", canvasObject, {100, 100}, {0, 0}, &above);
  Tap(Screen({0, 0}));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // The point (150, 150) is inside the large button, which reaches to 200, but outside the small
  // one, which ends at 50.
  Tap(Screen({150, 150}));
  EXPECT_EQ(below, 1);

  // A label on a button passes its press to the button.
  Text* label =
      MakeBox("label", canvasObject->transform()->Find("above")->gameObject(), {100, 100})->AddComponent<Text>("OK");
  Tap(Screen({0, 0}));
  EXPECT_EQ(above, 2);

  // A backdrop over everything blocks; one that is no raycast target does not.
  Image* blocker = MakeImage("blocker", canvasObject, {1080, 1920});
  // The backdrop has no button of its own, yet the press ends there and does not fall through to
  // the buttons beneath.
  Tap(Screen({0, 0}));
  EXPECT_EQ(above, 2);
  EXPECT_EQ(EventSystem::Raycast(Screen({0, 0})), blocker);
  blocker->raycastTarget = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(above, 3);
  (void)label;
}

TEST_F(UiTest, HiddenDisabledAndUngroupedWidgetsLetThePressThrough) {
  MakeCanvas();
  int below = 0, above = 0;
  MakeButton("below", canvasObject, {400, 400}, {0, 0}, &below);
  Button* top = MakeButton("above", canvasObject, {100, 100}, {0, 0}, &above);
  // Each case hides the upper button in one way and then restores it, so the next one starts from
  // the same state. The counters run on across the cases, which is why the expected count grows by
  // one each time.
  struct Case {
    const char* what;
    std::function<void()> apply, undo;
  };
  const std::vector<Case> cases = {
      {"inactive", [&] { top->gameObject()->SetActive(false); }, [&] { top->gameObject()->SetActive(true); }},
      {"image disabled", [&] { top->GetComponent<Image>()->SetEnabled(false); },
       [&] { top->GetComponent<Image>()->SetEnabled(true); }},
      {"group blocks no raycasts", [&] { top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { Object::DestroyImmediate(top->GetComponent<CanvasGroup>()); }},
  };
  int expected = 0;
  for (const Case& c : cases) {
    c.apply();
    Tap(Screen({0, 0}));
    EXPECT_EQ(below, ++expected) << c.what;
    EXPECT_EQ(above, 0) << c.what;
    c.undo();
  }
}

TEST_F(UiTest, OnlyInteractableButtonsClickButEveryButtonBlocks) {
  MakeCanvas();
  int below = 0, above = 0;
  MakeButton("below", canvasObject, {400, 400}, {0, 0}, &below);
  Button* top = MakeButton("above", canvasObject, {100, 100}, {0, 0}, &above);
  // A button that cannot be used still catches the press. Both counters staying at 0 shows that
  // the tap did not reach the large button underneath.
  top->SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(above + below, 0);
  EXPECT_FALSE(top->Click());
  top->SetInteractable(true);
  // The group sits on the canvas, above the buttons, so one flag there refuses clicks for a button
  // that is itself interactable. Click() reports by its result whether the click took place.
  CanvasGroup* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(above, 0);
  EXPECT_FALSE(top->Click());
  group->interactable = true;
  EXPECT_TRUE(top->Click());
  EXPECT_EQ(above, 1);
  top->SetEnabled(false);
  EXPECT_FALSE(top->Click());
}

TEST_F(UiTest, AButtonShowsPressedAndDisabledTints) {
  MakeCanvas();
  Button* b = MakeButton("b", canvasObject, {200, 100}, {0, 0}, nullptr);
  Image* image = b->GetComponent<Image>();
  Frame();
  EXPECT_EQ(image->tint(), Color::white());
  Press(Screen({0, 0}));
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(image->tint(), b->colors.pressedColor);
  Release();
  Frame();
  EXPECT_EQ(image->tint(), b->colors.highlightedColor) << "the pointer still over it";
  // Lifting the finger leaves the pointer where it was, so it has to move off the button before
  // the normal tint returns.
  Input::MouseMove(Screen({400, 300}));
  Frame();
  EXPECT_EQ(image->tint(), Color::white());
  b->SetInteractable(false);
  // The disabled tint appears at once, without a frame.
  EXPECT_EQ(image->tint(), b->colors.disabledColor);
  // The button's image is the sole graphic on the canvas, so item 0 must be it. This shows that
  // the tint reaches the draw list as well.
  EXPECT_EQ(Draw().items[0].color, b->colors.disabledColor);
}

TEST_F(UiTest, TheMouseOverAButtonHighlightsItOnlyWhereATapWouldReachIt) {
  MakeCanvas();
  Button* under = MakeButton("under", canvasObject, {400, 200}, {0, 0}, nullptr);
  Button* top = MakeButton("top", canvasObject, {100, 100}, {100, 0}, nullptr);
  Image* underImage = under->GetComponent<Image>();
  Image* topImage = top->GetComponent<Image>();
  // The lower button spans x -200..200 and the upper one 50..150. The point (100, 0) lies in both,
  // but only the upper one may light up, as a tap there would go to it.
  const struct {
    Vector2 at;
    bool underLit, topLit;
  } cases[] = {{{-100, 0}, true, false}, {{100, 0}, false, true}, {{0, 400}, false, false}};
  for (const auto& c : cases) {
    Input::MouseMove(Screen(c.at));
    Frame();
    EXPECT_EQ(underImage->tint() == under->colors.highlightedColor, c.underLit) << c.at.x << "," << c.at.y;
    EXPECT_EQ(topImage->tint() == top->colors.highlightedColor, c.topLit) << c.at.x << "," << c.at.y;
    EXPECT_EQ(EventSystem::hovered() != nullptr, c.underLit || c.topLit);
  }
  // A panel that opens under a still pointer takes the highlight within a few frames.
  Input::MouseMove(Screen({-100, 0}));
  Frame();
  Button* panel = MakeButton("panel", canvasObject, {600, 400}, {0, 0}, nullptr);
  // The pointer does not move here, so the change must come from the frames alone. Twelve of them
  // at 1/64 s make about 0.19 s.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(underImage->tint(), Color::white());
  EXPECT_EQ(panel->GetComponent<Image>()->tint(), panel->colors.highlightedColor);
}

TEST_F(UiTest, ListenersCanBeReplacedAndAThrowingOneDoesNotStopTheRest) {
  MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton("b", canvasObject, {200, 100}, {0, 0}, &clicks);
  // This also removes the counter added by MakeButton, so clicks must still be 0 at the end.
  b->onClick.RemoveAllListeners();
  std::vector<std::string> calls;
  b->onClick.AddListener([&] {
    calls.push_back("first");
    throw std::runtime_error("boom");
  });
  // AddListener returns a handle, which is what RemoveListener takes to remove this one listener.
  const int second = b->onClick.AddListener([&] { calls.push_back("second"); });
  engine::LogCapture log;
  Tap(Screen({0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // The exception stays inside the event: it is logged with its message and the second listener
  // still runs.
  EXPECT_EQ(log.Count(LogType::Exception, "boom"), 1);
  b->onClick.RemoveListener(second);
  EXPECT_EQ(b->onClick.listenerCount(), 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, AClickThatHidesItsOwnPanelRunsOnce) {
  MakeCanvas();
  GameObject* panel = MakeBox("panel", canvasObject, {600, 600});
  int clicks = 0;
  Button* close = MakeButton("close", panel, {100, 100}, {0, 0}, &clicks);
  // Runs after the counting listener and hides the button in the middle of its own click. The
  // second tap then finds the panel inactive and must not count.
  close->onClick.AddListener([panel] { panel->SetActive(false); });
  Tap(Screen({0, 0}));
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiTest, APressOverTheInterfaceIsReportedSoTheGameCanIgnoreIt) {
  MakeCanvas();
  MakeButton("b", canvasObject, {200, 100}, {0, 0}, nullptr);
  Press(Screen({0, 0}));
  EXPECT_TRUE(EventSystem::pressBeganOverUi());
  EXPECT_TRUE(EventSystem::IsPointerOverUi());
  // The two queries part here. pressBeganOverUi is settled when the press starts and holds until
  // the release, while IsPointerOverUi follows the pointer, which is now off the button.
  MoveTo(Screen({400, 400}));
  EXPECT_TRUE(EventSystem::pressBeganOverUi());
  EXPECT_FALSE(EventSystem::IsPointerOverUi());
  Release();
  EXPECT_FALSE(EventSystem::pressBeganOverUi());
  Press(Screen({400, 400}));
  EXPECT_FALSE(EventSystem::pressBeganOverUi());
}

TEST_F(UiTest, TheMouseClicksLikeAFinger) {
  Device::SetScreenSize(540, 960);
  MakeCanvas();
  int clicks = 0;
  MakeButton("b", canvasObject, {200, 100}, {0, 400}, &clicks);
  // Half scale: the button is 100 x 50 pixels, centred at (270, 680).
  Input::MouseDown(0, {300, 690});
  Frame();
  Input::MouseUp(0, {300, 690});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TogglesFlipAndShowTheirMark) {
  MakeCanvas();
  Image* box = MakeImage("agree", canvasObject, {80, 80});
  Toggle* toggle = box->gameObject()->AddComponent<Toggle>();
  Image* mark = MakeImage("mark", box->gameObject(), {60, 60});
  toggle->graphic = mark;
  // Brings the mark in line with the state, though no change is announced.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Tap(Screen({0, 0}));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  // The mark is on top but passes the press to the toggle.
  Tap(Screen({0, 0}));
  EXPECT_FALSE(toggle->isOn());
  // The toggle is already off, so this changes nothing and must not call the listener.
  toggle->SetIsOn(false);
  EXPECT_TRUE(toggle->Click());
  // On by the first tap, off by the second, nothing from SetIsOn(false), on again by Click().
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  toggle->SetInteractable(false);
  // A refused click leaves the toggle as it was, still on.
  EXPECT_FALSE(toggle->Click());
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace uitest
