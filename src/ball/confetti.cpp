/*
 * Animates paper pieces on a canvas that is inactive between bursts. Burst activates it, rolls a
 * path for each piece and resets the timer; Update places the pieces from the elapsed time, then
 * clears them and switches the canvas off. Child i follows paths_[i], so the two must stay in
 * step. Unscaled time keeps the paper falling when game time is slowed or stopped.
 */
#include "ball/confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr engine::Color kColours[] = {{1.0f, 0.84f, 0.2f, 1.0f}, {1.0f, 0.35f, 0.45f, 1.0f},
                                      {0.3f, 0.8f, 1.0f, 1.0f},  {0.45f, 0.95f, 0.45f, 1.0f},
                                      {0.85f, 0.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr float kWidth = 1080.0f, kHeight = 1920.0f;  // the reference screen

}  // namespace

Confetti* Confetti::Create() {
  engine::GameObject* go = engine::GameObject::Create("Confetti");
  engine::RectTransform::Of(*go);
  go->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  go->AddComponent<engine::CanvasScaler>();
  auto* confetti = go->AddComponent<Confetti>();
  go->SetActive(false);  // an idle canvas would still be walked every frame
  return confetti;
}

// A xorshift step: a nonzero state never becomes 0, where it would stick.
float Confetti::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void Confetti::Burst() {
  gameObject()->SetActive(true);
  // Leftovers of an earlier burst go at once, so the new pieces take child indices from 0 and
  // match paths_.
  for (int i = transform()->childCount(); i-- > 0;)
    engine::Object::DestroyImmediate(transform()->GetChild(i)->gameObject());
  paths_.clear();
  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("piece", transform());
    engine::RectTransform::Of(*piece)->Place({0.5f, 0.5f}, {16.0f + 10.0f * Next(), 26.0f + 12.0f * Next()});
    auto* image = piece->AddComponent<engine::Image>();
    image->color = kColours[i % std::size(kColours)];
    image->raycastTarget = false;
    Piece p;
    p.x = (Next() - 0.5f) * kWidth;
    p.y = kHeight * 0.5f + 40.0f + Next() * 500.0f;  // above the top edge, spread so they arrive one after another
    // Starts lie between 1000 and 1500 with the top edge at 960, so even the slowest, highest
    // piece enters within about 1.04 s.
    p.fall = 520.0f + 420.0f * Next();
    p.swayAmp = 30.0f + 60.0f * Next();
    p.swayRate = 2.0f + 3.0f * Next();
    p.spin = (Next() - 0.5f) * 900.0f;
    p.phase = Next() * 6.2831853f;
    paths_.push_back(p);
  }
  pieces_ = kPieces;
  elapsed_ = 0.0f;
  // Places the pieces now instead of leaving them where they were created until the next Update.
  Update();
}

void Confetti::Update() {
  if (pieces_ == 0) return;
  const float dt = std::isfinite(engine::Time::unscaledDeltaTime) ? std::max(0.0f, engine::Time::unscaledDeltaTime)
                                                                  : 0.0f;
  elapsed_ += dt;
  const int count = std::min(transform()->childCount(), static_cast<int>(paths_.size()));
  for (int i = 0; i < count; ++i) {
    const Piece& p = paths_[static_cast<size_t>(i)];
    engine::Transform* t = transform()->GetChild(i);
    // Positions come from the total time, not from steps added up, so the frame rate does not bend
    // the path.
    const float x = p.x + p.swayAmp * std::sin(p.phase + p.swayRate * elapsed_);
    const float y = p.y - p.fall * elapsed_;
    engine::RectTransform::Of(*t->gameObject())->SetAnchoredPosition({x, y});
    t->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 40.0f * std::sin(p.phase + 3.0f * elapsed_), p.spin * elapsed_));
  }
  if (elapsed_ >= seconds) {
    for (int i = transform()->childCount(); i-- > 0;) engine::Object::Destroy(transform()->GetChild(i)->gameObject());
    // Zero makes falling() false and Update return early.
    pieces_ = 0;
    paths_.clear();
    gameObject()->SetActive(false);
  }
}
