/*
 * Runs a full-screen colour cover whose alpha follows elapsed unscaled time. Create builds a root
 * canvas with a stretched Image as its first child, and Apply finds the cover by that position.
 * OnEnable enters the fade in a shared list of raw pointers and restarts its clock, Update
 * advances the clock and finally deactivates the object, and OnDisable or the destructor takes the
 * pointer out again. AnyFading only asks whether that list is empty.
 */
#include "engine/ui/screen_fade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

std::vector<ScreenFade*>& Live() {
  static std::vector<ScreenFade*> live;
  return live;
}

}  // namespace

// elapsed_ is not copied, and the copy is not in the live list until its own OnEnable runs.
ScreenFade::ScreenFade(const ScreenFade& other)
    : Cloneable<ScreenFade>(other), seconds(other.seconds), color(other.color), toDark(other.toDark) {}

ScreenFade::~ScreenFade() { std::erase(Live(), this); }

ScreenFade* ScreenFade::Create() {
  GameObject* root = GameObject::Create("ScreenFade");
  RectTransform::Of(*root);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<CanvasScaler>();
  GameObject* cover = GameObject::Create("Cover", root->transform());
  RectTransform::Of(*cover)->Stretch();
  cover->AddComponent<Image>()->raycastTarget = false;
  return root->AddComponent<ScreenFade>();
}

ScreenFade* ScreenFade::CreateToDark(float seconds) {
  ScreenFade* fade = Create();
  fade->toDark = true;
  fade->seconds = seconds;
  if (auto* canvas = fade->GetComponent<Canvas>()) canvas->sortingOrder = kToDarkSortingOrder;
  if (auto* image = fade->transform()->GetChild(0)->gameObject()->GetComponent<Image>()) image->raycastTarget = true;
  // Must follow the toDark and seconds assignments: with the default direction, zero elapsed time
  // means full cover rather than clear.
  fade->elapsed_ = 0.0f;
  fade->Apply();  // starts clear
  return fade;
}

bool ScreenFade::AnyFading() { return !Live().empty(); }

void ScreenFade::OnEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
  elapsed_ = 0.0f;
  Apply();
}

void ScreenFade::OnDisable() { std::erase(Live(), this); }

void ScreenFade::Update() {
  // A NaN added here would stay in elapsed_ and the end test below would never succeed, so bad or
  // negative frame times count as zero.
  elapsed_ += std::isfinite(Time::unscaledDeltaTime) ? std::max(0.0f, Time::unscaledDeltaTime) : 0.0f;
  Apply();
  if (elapsed_ >= seconds + (toDark ? kStayDarkSeconds : 0.0f)) gameObject()->SetActive(false);
}

void ScreenFade::Apply() {
  // Zero or negative seconds jumps to the end state. Halfway (k = 0.5) the alpha factor is 0.25
  // when clearing and 0.75 when going dark.
  const float k = seconds > 0.0f ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  Color c = color;
  // Quick at first, then easing out; the way to dark is its mirror.
  c.a *= toDark ? k * (2.0f - k) : (1.0f - k) * (1.0f - k);
  if (GameObject* cover = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr) {
    if (auto* image = cover->GetComponent<Image>()) image->color = c;
  }
}

}  // namespace engine
