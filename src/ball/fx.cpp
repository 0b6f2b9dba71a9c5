#include "ball/fx.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ballfx {
namespace {

// Writers use this and create the record on first use; readers use State, which leaves the object
// unchanged.
FxState* Ensure(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* s = go->GetComponent<FxState>()) return s;
  return go->AddComponent<FxState>();
}

}  // namespace

FxState* State(engine::GameObject* go) { return go ? go->GetComponent<FxState>() : nullptr; }

void PlayParticles(engine::GameObject* go) {
  if (FxState* s = Ensure(go)) {
    // Counted even when the object has no particle system to play.
    ++s->plays;
    s->playing = true;
  }
  if (auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
}

void StopParticles(engine::GameObject* go) {
  if (FxState* s = Ensure(go)) {
    ++s->stops;
    s->playing = false;
  }
  if (auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr) ps->Stop();
}

void PlaySound(engine::GameObject* go, float pitch) {
  if (FxState* s = Ensure(go)) {
    ++s->plays;
    s->pitch = pitch;
  }
  if (auto* source = go ? go->GetComponent<engine::AudioSource>() : nullptr) {
    source->SetPitch(pitch);
    source->Play();
  }
}

void PlayAnim(engine::GameObject* animator, std::string_view state) {
  // Records the request even if the machine lacks the state, so the record and the running
  // animation can differ.
  if (FxState* s = Ensure(animator)) s->state = std::string(state);
  auto* machine = animator ? animator->GetComponent<engine::Animator>() : nullptr;
  // A skin without this state keeps playing what it plays.
  if (machine && machine->HasState(0, state)) machine->Play(state, 0);
}

// The machine's valid state wins; the recorded request is the fallback.
std::string CurrentAnim(engine::GameObject* animator) {
  if (auto* machine = animator ? animator->GetComponent<engine::Animator>() : nullptr) {
    const engine::AnimatorStateInfo info = machine->GetCurrentAnimatorStateInfo(0);
    if (info.valid) return info.name;
  }
  const FxState* s = State(animator);
  return s ? s->state : std::string();
}

void SetText(engine::GameObject* label, std::string_view text) {
  if (!label) return;
  if (auto* widget = label->GetComponent<engine::Text>()) {
    // Unchanged text is not set again, which makes calling this every frame cheap.
    if (widget->text() != text) widget->SetText(text);
    return;
  }
  if (FxState* s = Ensure(label)) {
    if (s->text != text) s->text = std::string(text);
  }
}

std::string GetText(engine::GameObject* label) {
  if (auto* widget = label ? label->GetComponent<engine::Text>() : nullptr) return widget->text();
  const FxState* s = State(label);
  return s ? s->text : std::string();
}

void SetFill(engine::GameObject* image, float amount) {
  if (auto* widget = image ? image->GetComponent<engine::Image>() : nullptr) {
    // A ratio such as 0 / 0 gives NaN; it is shown as an empty bar.
    widget->SetFillAmount(std::isfinite(amount) ? amount : 0.0f);
    return;
  }
  if (FxState* s = Ensure(image)) s->fill = std::isfinite(amount) ? amount : 0.0f;
}

// An object without an Image or a record reads 0.
float GetFill(engine::GameObject* image) {
  if (auto* widget = image ? image->GetComponent<engine::Image>() : nullptr) return widget->fillAmount();
  const FxState* s = State(image);
  return s ? s->fill : 0.0f;
}

void SetSprite(engine::GameObject* image, std::string_view sprite) {
  if (auto* widget = image ? image->GetComponent<engine::Image>() : nullptr) {
    widget->sprite = std::string(sprite);
    return;
  }
  if (FxState* s = Ensure(image)) s->sprite = std::string(sprite);
}

}  // namespace ballfx
