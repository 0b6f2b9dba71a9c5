/*
 * Slides a text bubble up the screen and hides it at the end. Awake registers the instance that
 * ShowTip looks up, ShowText sets the text, start position and clock, and Update moves the bubble
 * by that clock. The running_ flag ties them together: Update does nothing without it, and Start
 * leaves the bubble visible when it is set.
 */
#include "menus/tip_bubble.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {

TipBubble* TipBubble::Instance() { return instance_.get(); }

void ShowTip(const std::string& tips) {
  if (TipBubble* bubble = TipBubble::Instance()) {
    bubble->ShowText(tips);
  } else {
    engine::Log::Info("[Tip] " + tips);
  }
}

void TipBubble::Awake() {
  if (TipBubble* older = instance_.get(); older && older != this) {
    engine::Object::Destroy(older->gameObject());
  }
  instance_ = this;
}

void TipBubble::OnDestroy() {
  // A replaced bubble may be destroyed after its successor registered, so only the registered one
  // clears the reference.
  if (instance_.get() == this) instance_.reset();
}

void TipBubble::Start() {
  const float s = static_cast<float>(engine::Device::screenWidth()) / 1080.0f;
  // Scales with the window width: 540 pixels give 0.5. A width of zero or less falls back to 1,
  // since a zero scale would make the bubble vanish.
  if (tipsBG) tipsBG->transform()->SetLocalScale({s > 0.0f ? s : 1.0f, s > 0.0f ? s : 1.0f, 1.0f});
  // A tip can arrive before Start runs; hiding the bubble then would cut it off.
  if (!running_) {
    if (tipsBG) tipsBG->SetActive(false);
  }
}

float TipBubble::HeightUnits() const {
  // Positions are in the canvas's reference pixels.
  if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>()) return canvas->rect().height;
  return 1920.0f;
}

std::string TipBubble::text() const {
  engine::Text* label = tipsText ? tipsText->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : std::string();
}

void TipBubble::ShowText(const std::string& tips) {
  engine::Log::Info("[Tip] " + tips);
  if (engine::Text* label = tipsText ? tipsText->GetComponent<engine::Text>() : nullptr) label->SetText(tips);
  if (!tipsBG) return;
  const int height = static_cast<int>(HeightUnits());
  // Must match the start point in Update, or the bubble jumps on its first frame. A height of 1920
  // gives -384.
  tipsBG->transform()->SetLocalPosition({0.0f, static_cast<float>(-height / 5), 0.0f});
  tipsBG->SetActive(true);
  if (tipsText) tipsText->SetActive(true);
  running_ = true;
  t_ = 0.0f;
}

void TipBubble::ShowNoEnoughMoney() { ShowText(ringfall::menus::Tr("NOT_ENOUGH_COINS")); }

void TipBubble::Update() {
  if (!running_ || !tipsBG) return;
  // Real time: tips also move while the game is paused.
  t_ += engine::Time::unscaledDeltaTime;
  const float h = HeightUnits();
  const float from = static_cast<float>(-static_cast<int>(h) / 5);
  const float to = h / 4.0f;
  // A moveSeconds of zero or less ends the run on the first Update instead of dividing by zero.
  const float k = moveSeconds > 0.0f ? std::min(1.0f, t_ / moveSeconds) : 1.0f;
  // Ease-out, fast first and slow at the end: k = 0.5 gives 0.75, so at height 1920 the bubble is
  // at -384 + 864 * 0.75 = 264.
  const float eased = 1.0f - (1.0f - k) * (1.0f - k);
  tipsBG->transform()->SetLocalPosition({0.0f, from + (to - from) * eased, 0.0f});
  if (k >= 1.0f) {
    running_ = false;
    tipsBG->SetActive(false);
  }
}

}  // namespace ringfall::menus
