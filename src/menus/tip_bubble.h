#pragma once
// TipBubble: the floating tip. ShowText puts the bubble low on the
// screen with the text and moves it up over two seconds, then hides it; a
// new tip restarts the movement. One per scene: a newer one replaces an
// older one.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace ringfall::menus {

class TipBubble : public engine::Cloneable<TipBubble> {
 public:
  engine::Ref<engine::GameObject> tipsText;  // a Text
  engine::Ref<engine::GameObject> tipsBG;    // the bubble (this object's child)
  float moveSeconds = 2.0f;

  static TipBubble* Instance();
  void ShowText(const std::string& tips);
  void ShowNoEnoughMoney();

  bool running() const { return running_; }
  std::string text() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float HeightUnits() const;
  bool running_ = false;
  float t_ = 0.0f;
  static inline engine::Ref<TipBubble> instance_;
};

// A tip when the scene has a bubble; a log line otherwise.
void ShowTip(const std::string& tips);

}  // namespace ringfall::menus
