/*
 * Builds the settings card from code and carries out what its controls do. A tap on the sound or
 * vibration row turns the stored setting over and redraws the "off" cover; the music row goes
 * through MenuRouter, and ShowMusic draws its cover. The slider stores its value while it moves. A
 * language button stores the code, applies it and may reload the scene, because labels take their
 * text from Tr once, while they are built. A stored language therefore has to be applied before
 * the panel is built.
 */
#include "menus/settings_panel.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"
#include "menus/menu_router.h"
#include "menus/panel_card.h"
#include "menus/sound_settings.h"
#include "menus/widget_kit.h"
#include "platform/vibration.h"
#include "profile/stored_keys.h"
#include "profile/turn_sensitivity.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::BallController;

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const ringfall::profile::StringKey& kLanguageKey = ringfall::profile::kPlayerLanguage;

// The turn sensitivity: a slider from 50 % to 200 % in steps of 10, stored
// as the player moves it, with the percentage beside it.
void SensitivityRow(GameObject* card, float y) {
  using ringfall::profile::TurnSensitivity;
  GameObject* line = Node("sensitivity", card, {820.0f, 110.0f}, {0.0f, y});
  Label("label", line, {390.0f, 100.0f}, {-215.0f, 0.0f}, Tr("TURN_SENSITIVITY"), 34, kInk,
        engine::TextAnchor::MiddleLeft);
  engine::Text* value = Label("value", line, {130.0f, 90.0f}, {345.0f, 0.0f}, "", 40, kInk);
  engine::Image* track = Picture("slider", line, {270.0f, 24.0f}, {140.0f, 0.0f}, "", kGrey);
  track->raycastTarget = true;
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  GameObject* fill = Picture("fill", track->gameObject(), {0.0f, 0.0f}, {}, "", kGreen)->gameObject();
  // The pivot sits on the left edge, so that edge stays put while the width follows the value.
  fill->GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f};
  GameObject* handle = Picture("handle", track->gameObject(), {44.0f, 56.0f}, {}, "", kBlue)->gameObject();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  slider->handleRect = handle->GetComponent<engine::RectTransform>();
  slider->targetGraphic = handle->GetComponent<engine::Image>();
  // The slider counts in tens of percent: 50 to 200 becomes 5 to 20, and whole numbers then give
  // the steps of 10. The listener multiplies by ten again, so position 13 is stored as 130.
  slider->SetRange(static_cast<float>(TurnSensitivity::kMinPercent) / 10.0f,
                   static_cast<float>(TurnSensitivity::kMaxPercent) / 10.0f);
  slider->SetWholeNumbers(true);
  const int percent = TurnSensitivity::Percent();
  // Placed without notifying, and before the listener is added, so that building the row does not
  // write the setting.
  slider->SetValueWithoutNotify(static_cast<float>(percent) / 10.0f);
  value->SetText(std::to_string(percent) + " %");
  // The listener holds a Ref and tests it, since the label may be gone by the time the slider
  // reports a change.
  engine::Ref<engine::GameObject> valueObject = value->gameObject();
  slider->onValueChanged.AddListener([valueObject](float tens) {
    // The label shows what Set returns, not the slider's own figure, so the text agrees with the
    // setting.
    const int stored = TurnSensitivity::Set(static_cast<int>(tens) * 10);
    if (valueObject) SetLabel(valueObject.get(), std::to_string(stored) + " %");
  });
}

}  // namespace

// Normalise runs before the two settings are read. The covers are the inverse of the settings: a
// cover is shown when its setting is off. The music cover is not touched here; it keeps what
// ShowMusic last drew.
void SettingsPanel::Open() {
  SoundSettings::Normalise();
  Show(soundOff, !SoundSettings::SoundOn());
  Show(vibrateOff, !SoundSettings::VibrateOn());
  OpenWithClick();
}

void SettingsPanel::Close() { CloseWithClick(); }

// The router's own sound switches are redrawn too, so both places agree. The click is asked for
// only when sound has just come on.
void SettingsPanel::ToggleSound() {
  const bool on = SoundSettings::ToggleSound();
  Show(soundOff, !on);
  if (MenuRouter* menu = MenuRouter::Instance()) menu->ShowSoundSwitches();
  if (on) PlayMenuClick();
}

// Unlike the sound switch, this one clicks in both directions. The vibration runs only on the way
// to "on", so the player feels what was enabled.
void SettingsPanel::ToggleVibrate() {
  const bool on = SoundSettings::ToggleVibrate();
  PlayMenuClick();
  Show(vibrateOff, !on);
  if (on) ringfall::platform::Vibration::Start(20, 0, -1);
}

// Does not draw the cover itself, and does nothing while there is no router.
void SettingsPanel::ToggleMusic() {
  if (MenuRouter* menu = MenuRouter::Instance()) menu->ToggleMusic();
}

void SettingsPanel::ShowMusic(bool on) { Show(musicOff, !on); }

SettingsPanel* BuildSettingsPanel(GameObject* canvas) {
  GameObject* box = Fill("settingBox", canvas, false);
  auto* panel = box->AddComponent<SettingsPanel>();
  const engine::Ref<SettingsPanel> self(panel);
  // Turns a member function into a button callback. The callback keeps a Ref and resolves it at
  // the tap, so a button that outlives the panel does nothing instead of calling into a dead
  // object.
  const auto on = [self](void (SettingsPanel::*action)()) {
    return [self, action] {
      if (SettingsPanel* p = self.get()) (p->*action)();
    };
  };
  const Vector2 size{940.0f, 1500.0f};
  GameObject* card = Card(box, size);
  Label("title", card, {700.0f, 110.0f}, {0.0f, 640.0f}, Tr("SETTINGS"), 72, kInk);
  CloseButton(card, size, on(&SettingsPanel::Close));
  // One switch row as data. `off` is a pointer to member: it tells the loop which of the panel's
  // fields receives the cover it creates, so a row's action and its cover must name the same
  // setting.
  struct Row {
    const char* name;
    const char* key;
    const char* icon;
    float y;
    void (SettingsPanel::*action)();
    engine::Ref<GameObject> SettingsPanel::*off;
  };
  const Row rows[] = {
      {"sound", "SOUND", "icon_sound_on", 510.0f, &SettingsPanel::ToggleSound, &SettingsPanel::soundOff},
      {"vibrate", "VIBRATION", "icon_vibrate", 390.0f, &SettingsPanel::ToggleVibrate, &SettingsPanel::vibrateOff},
      {"music", "MUSIC", "icon_music_on", 270.0f, &SettingsPanel::ToggleMusic, &SettingsPanel::musicOff}};
  for (const Row& r : rows) {
    GameObject* line = Node(r.name, card, {820.0f, 130.0f}, {0.0f, r.y});
    Picture("icon", line, {90.0f, 90.0f}, {-350.0f, 0.0f}, r.icon, kInk);
    Label("label", line, {420.0f, 90.0f}, {-60.0f, 0.0f}, Tr(r.key), 50, kInk, engine::TextAnchor::MiddleLeft);
    engine::Button* sw = Btn("switch", line, {220.0f, 110.0f}, {290.0f, 0.0f}, "button_green", Tr("ON"), on(r.action),
                             44);
    // The grey cover has the size of the switch and lies on it as a child, so showing it hides the
    // green "ON" face. It starts hidden; Open and ShowMusic set the real state.
    GameObject* off = Picture("off", sw->gameObject(), {220.0f, 110.0f}, {}, "button_grey")->gameObject();
    Label("Text", off, {180.0f, 86.0f}, {0.0f, 4.0f}, Tr("OFF"), 44, kWhite);
    off->SetActive(false);
    panel->*r.off = off;
  }
  SensitivityRow(card, 150.0f);
  Label("languageTitle", card, {800.0f, 80.0f}, {0.0f, 30.0f}, Tr("LANGUAGE"), 48, kInk);
  // The names are written in their own language and bypass Tr, so players can find theirs whatever
  // language is active.
  static const std::array<std::pair<const char*, const char*>, 9> kLanguages = {{{"en", "English"},
                                                                                 {"de", "Deutsch"},
                                                                                 {"it", "Italiano"},
                                                                                 {"es", "Español"},
                                                                                 {"pt", "Português"},
                                                                                 {"ja", "日本語"},
                                                                                 {"zh", "中文"},
                                                                                 {"fr", "Français"},
                                                                                 {"ru", "Русский"}}};
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    // Three columns, filled row by row. Index 5 is column 2 of row 1: x = -290 + 580 = 290, y =
    // -90 - 140 = -230.
    const float x = -290.0f + 290.0f * static_cast<float>(i % 3);
    const float y = -90.0f - 140.0f * static_cast<float>(i / 3);
    const std::string code = kLanguages[i].first;
    Btn(
        std::string("lang_") + code, card, {270.0f, 115.0f}, {x, y}, "button_blue", kLanguages[i].second,
        [code] { ChooseLanguage(code); }, 42);
  }
  Btn(
      "leaderboard", card, {420.0f, 120.0f}, {-220.0f, -600.0f}, "button_yellow", Tr("LEADERBOARD"),
      [] {
        if (MenuRouter* menu = MenuRouter::Instance()) menu->panels.records->Open();
      },
      38, kInk);
  Btn(
      "privacy", card, {420.0f, 120.0f}, {220.0f, -600.0f}, "button_yellow", Tr("PRIVACY_POLICY"),
      [] {
        if (MenuRouter* menu = MenuRouter::Instance()) menu->panels.privacy->Open();
      },
      36, kInk);
  return panel;
}

// With no stored choice, or one the device cannot name, the system language stays as it is. The
// texts are reloaded after the language is switched, and not at all when it already matches.
void ApplyStoredLanguage() {
  if (!kLanguageKey.Has()) return;
  const std::string code = kLanguageKey.Get();
  const std::string name = engine::Device::LanguageNameFromCode(code);
  if (name.empty() || name == "Unknown") {
    engine::Log::Warning("[UI] stored language '" + code + "' is unknown; keeping the system language");
    return;
  }
  if (engine::Device::systemLanguage() == name) return;
  engine::Device::SetSystemLanguage(name);
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
}

// The code is checked before it is stored, so an unknown one cannot replace a good choice.
// ApplyStoredLanguage then reads it back from the key.
bool ChooseLanguage(const std::string& code) {
  const std::string name = engine::Device::LanguageNameFromCode(code);
  if (name.empty() || name == "Unknown") {
    engine::Log::Warning("[UI] unknown language code '" + code + "'");
    return false;
  }
  PlayMenuClick();
  kLanguageKey.Set(code);
  ApplyStoredLanguage();
  // Every panel is built with the texts of its language: build them again.
  if (BallController::roundState.state == BallController::PlayState::Waiting)
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
  // Also true when the ball is not waiting: the choice is stored and applied, but the scene is not
  // reloaded here, and labels already built keep their old text.
  return true;
}

}  // namespace ringfall::menus
