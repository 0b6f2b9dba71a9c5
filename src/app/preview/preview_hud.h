#pragma once
// The preview's interface, built from the engine's widgets under one
// canvas (1080x1920 reference pixels): coin count, pause button, boost
// meter, level progress, score, a hint panel and the pause panel with its
// resume and home buttons.

#include <functional>
#include <string>

#include "engine/scene/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ringfall::app {

struct HudState {
  int level = 1;
  int score = 0;
  int coins = 0;
  float progress = 0;  // 0..1
  float boost = 0;     // 0..1, radial meter
  bool paused = false;
  float time = 0;
};

class PreviewHud {
 public:
  // `onPause` runs when the pause or the resume button is clicked.
  void Build(std::function<void()> onPause);
  void Show(const HudState& state);

  engine::GameObject* canvas() const { return canvas_; }

 private:
  void SetText(engine::Text* text, const std::string& value);

  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* pausePanel_ = nullptr;
  engine::Text* coins_ = nullptr;
  engine::Text* score_ = nullptr;
  engine::Text* scoreShadow_ = nullptr;
  engine::Text* levelNow_ = nullptr;
  engine::Text* levelNext_ = nullptr;
  engine::Text* hint_ = nullptr;
  engine::Image* progress_ = nullptr;
  engine::Image* boost_ = nullptr;
  engine::Image* hintPanel_ = nullptr;
};

}  // namespace ringfall::app
