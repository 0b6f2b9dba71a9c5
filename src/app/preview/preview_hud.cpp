/*
 * Builds the preview's widget tree once and then pushes a plain state struct into it every time
 * Show is called. The small helpers each create one object or attach one component, and Build
 * chains them, keeping pointers just to the widgets that change later. Build must run before Show,
 * which uses those pointers unchecked. Pausing is not decided here: clicks go out through the
 * callback, and the panel follows the paused flag that comes back in the state.
 */
#include "app/preview/preview_hud.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/ui/ui.h"
#include "i18n/language_localization_manager.h"

namespace ringfall::app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// A child placed by its top left corner, in reference pixels from the
// parent's top left (`fromBottom`: from its bottom left instead).
GameObject* Box(const char* name, GameObject* parent, float x, float y, float w, float h, bool fromBottom = false) {
  // Placement is by the box's centre, hence the added half sizes, and y is negated for the top
  // anchor because it grows upwards. The coin pill at 36, 36 sized 260x72 gets the offset (166,
  // -72).
  GameObject* go = GameObject::Create(name, parent->transform());
  engine::RectTransform* rt = engine::RectTransform::Of(*go);
  if (fromBottom) {
    rt->Place({0, 0}, {w, h}, {x + w * 0.5f, y + h * 0.5f});
  } else {
    rt->Place({0, 1}, {w, h}, {x + w * 0.5f, -(y + h * 0.5f)});
  }
  return go;
}

// Sprites let the pointer through unless `blocks` is set, so decoration never swallows a click or
// a swipe meant for what lies below.
engine::Image* Sprite(GameObject* go, const char* sprite, Color color = Color::white(), bool blocks = false) {
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = blocks;
  return image;
}

engine::Text* Label(GameObject* go, const std::string& text, int size, Color color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  auto* label = go->AddComponent<engine::Text>(text);
  label->SetFontSize(size);
  label->color = color;
  label->SetAlignment(anchor);
  label->raycastTarget = false;
  return label;
}

// The button takes its clicks through the image on the same object, so that image must be created
// with `blocks` set.
engine::Button* ButtonOn(GameObject* go, std::function<void()> onClick) {
  auto* button = go->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace

// Creates parts from back to front: backgrounds before fills, the shadow before the score, the
// pause panel last.
void PreviewHud::Build(std::function<void()> onPause) {
  canvas_ = GameObject::Create("HUD");
  canvas_->AddComponent<engine::Canvas>();
  auto* scaler = canvas_->AddComponent<engine::CanvasScaler>();
  // Tall screens match the width, wide ones the height.
  const float ratio = static_cast<float>(engine::Device::screenHeight()) /
                      static_cast<float>(std::max(1, engine::Device::screenWidth()));
  // A 1080x1920 screen has ratio 1.78 and matches the width (0); a 1920x1080 one has 0.56 and
  // matches the height (1).
  scaler->matchWidthOrHeight = ratio < 1.35f ? 1.0f : 0.0f;

  // Coins, top left.
  Sprite(Box("Coin Pill", canvas_, 36, 36, 260, 72), "bar_bg", Color(1, 1, 1, 0.9f));
  Sprite(Box("Coin", canvas_, 36, 28, 88, 88), "coin");
  coins_ = Label(Box("Coins", canvas_, 134, 36, 150, 72), "0", 46, Color::white(), engine::TextAnchor::MiddleLeft);

  // Pause, top right; a click toggles the pause panel.
  GameObject* pause = Box("Pause", canvas_, 960, 36, 84, 84);
  Sprite(pause, "disc", Color(0, 0, 0, 0.25f), true);
  // Passed as a copy, since the resume button below needs the same callback again.
  ButtonOn(pause, onPause);
  Sprite(Box("Pause Icon", pause, 8, 8, 68, 68), "icon_pause");

  // Boost meter: a radial fill round the stamina icon.
  Sprite(Box("Boost Back", canvas_, 40, 140, 92, 92), "disc", Color(0, 0, 0, 0.25f));
  // Shares its centre (86, 186) with the back disc and the icon, and is 8 pixels smaller than the
  // disc, which leaves a 4 pixel rim.
  boost_ = Sprite(Box("Boost", canvas_, 44, 144, 84, 84), "disc", Color(1, 0.76f, 0.2f, 0.95f));
  boost_->fillMethod = engine::FillMethod::Radial360;
  boost_->fillOrigin = engine::FillOrigin::Top;
  Sprite(Box("Stamina", canvas_, 56, 156, 60, 60), "stamina");

  // Level progress between the current and the next level.
  Sprite(Box("Progress Back", canvas_, 250, 128, 580, 64), "bar_bg");
  // Covers exactly the same rectangle as its background, so a fill of 1 hides the empty bar
  // completely.
  progress_ = Sprite(Box("Progress", canvas_, 250, 128, 580, 64), "bar_fill");
  progress_->fillMethod = engine::FillMethod::Horizontal;
  Sprite(Box("Level Now Disc", canvas_, 150, 100, 120, 120), "disc", Color(1, 0.84f, 0.31f));
  levelNow_ = Label(Box("Level Now", canvas_, 150, 100, 120, 120), "1", 60, Color(0.45f, 0.25f, 0.05f));
  Sprite(Box("Level Next Disc", canvas_, 830, 100, 120, 120), "disc", Color(1, 1, 1, 0.92f));
  levelNext_ = Label(Box("Level Next", canvas_, 830, 100, 120, 120), "2", 60, Color(0.3f, 0.3f, 0.45f));

  // The score sits over the pole: a shadow behind keeps it readable on white.
  scoreShadow_ = Label(Box("Score Shadow", canvas_, 244, 236, 600, 220), "0", 130, Color(0.2f, 0.1f, 0.35f, 0.55f));
  // Sits 4 pixels left of and 6 above its shadow; both must always show the same number.
  score_ = Label(Box("Score", canvas_, 240, 230, 600, 220), "0", 130, Color::white());

  // Hint at the bottom.
  hintPanel_ = Sprite(Box("Hint Panel", canvas_, 140, 110, 800, 170, true), "pill", Color(0.08f, 0.05f, 0.2f, 0.45f));
  hint_ = Label(Box("Hint", canvas_, 160, 120, 760, 150, true),
                ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString("SWIPE_TO_TURN"), 52,
                Color::white());

  // The pause panel, over everything while paused.
  pausePanel_ = GameObject::Create("Pause Panel", canvas_->transform());
  // Stretched over the whole canvas, so that the blocking image on it also covers the pause
  // button.
  engine::RectTransform::Of(*pausePanel_)->Stretch();
  Sprite(pausePanel_, "", Color(0.05f, 0.03f, 0.12f, 0.55f), true);  // dims and blocks the scene
  GameObject* window = GameObject::Create("Window", pausePanel_->transform());
  engine::RectTransform::Of(*window)->Place({0.5f, 0.5f}, {740, 620});
  Sprite(window, "panel");
  Label(Box("Title", window, 0, 40, 740, 120), "Paused", 84, Color(0.25f, 0.22f, 0.4f));
  GameObject* resume = Box("Resume", window, 120, 200, 500, 150);
  Sprite(resume, "button_green", Color::white(), true);
  // The same toggle as the pause button: the panel shows only while paused, so here a click
  // resumes.
  ButtonOn(resume, onPause);
  Sprite(Box("Icon", resume, 40, 30, 80, 80), "icon_play");
  Label(Box("Label", resume, 110, 0, 360, 130), "Resume", 60, Color::white());
  GameObject* home = Box("Home", window, 120, 380, 500, 150);
  Sprite(home, "button_blue", Color::white(), true);
  Sprite(Box("Icon", home, 40, 30, 80, 80), "icon_home");
  Label(Box("Label", home, 110, 0, 360, 130), "Home", 60, Color::white());
  // Hidden at first, matching the default of HudState::paused.
  pausePanel_->SetActive(false);
}

// Touches the widget only when the value differs, as Show passes every label each time.
void PreviewHud::SetText(engine::Text* text, const std::string& value) {
  if (text->text() != value) text->SetText(value);
}

void PreviewHud::Show(const HudState& st) {
  SetText(coins_, std::to_string(st.coins));
  SetText(score_, std::to_string(st.score));
  SetText(scoreShadow_, std::to_string(st.score));
  SetText(levelNow_, std::to_string(st.level));
  SetText(levelNext_, std::to_string(st.level + 1));
  progress_->SetFillAmount(st.progress);
  boost_->SetFillAmount(st.boost);
  // Swings between 0.6 and 1.0, so the hint text never vanishes; the panel's alpha moves with it
  // from 0.27 to 0.45.
  const float pulse = 0.8f + 0.2f * std::sin(st.time * 3.0f);
  hintPanel_->color.a = 0.45f * pulse;
  hint_->color.a = pulse;
  if (pausePanel_->activeSelf() != st.paused) pausePanel_->SetActive(st.paused);
}

}  // namespace ringfall::app
