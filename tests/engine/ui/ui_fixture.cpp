/*
 * Gives the interface tests a known engine state, builds small widget trees for them and plays
 * finger gestures into the input stage. The builders stack up: a button is made on an image, an
 * image on a box. Each gesture helper runs at least one engine frame after moving the finger, so a
 * test can check the outcome right after the call. MakeCanvas fills canvasObject, which the tests
 * then use as the parent of their widgets, so it has to come first.
 */
#include "ui_fixture.h"

namespace uitest {

using namespace engine;

void UiTest::SetUp() {
  EngineTest::SetUp();
  Device::SetScreenSize(1080, 1920);
  Input::Reset();
  EventSystem::Reset();
  EventSystem::InstallInputStage();
  TextMeasurer::Install(nullptr);
}

void UiTest::TearDown() {
  // A test may end with the finger still down, so it is lifted before the input state is reset.
  if (finger.pressed()) finger.Release();
  Input::Reset();
  EventSystem::Reset();
  Device::SetScreenSize(540, 960);
  EngineTest::TearDown();
}

Canvas* UiTest::MakeCanvas(float match) {
  canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
  return canvas;
}

GameObject* UiTest::MakeBox(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos) {
  GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
  RectTransform::Of(*go)->Place({0.5f, 0.5f}, size, pos);
  return go;
}

Image* UiTest::MakeImage(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos) {
  return MakeBox(name, parent, size, pos)->AddComponent<Image>();
}

Button* UiTest::MakeButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos, int* clicks) {
  Image* image = MakeImage(name, parent, size, pos);
  Button* button = image->gameObject()->AddComponent<Button>();
  // The listener keeps the raw pointer, so the counter has to outlive the last click. A null
  // pointer leaves the button without a listener.
  if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
  return button;
}

void UiTest::Tap(Vector2 screen) {
  finger.Tap(screen);
  // A tap is a press and a release, so it gets two frames where Press and Release run one each.
  Frame();
  Frame();
}

void UiTest::Press(Vector2 screen) {
  finger.Press(screen);
  Frame();
}

void UiTest::MoveTo(Vector2 screen) {
  finger.MoveTo(screen);
  Frame();
}

void UiTest::Release() {
  finger.Release();
  Frame();
}

UiDrawList UiTest::Draw() {
  UiDrawList list;
  UiPainter::Build(list);
  return list;
}

}  // namespace uitest
