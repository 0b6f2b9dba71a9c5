#pragma once
// The ball's calls to sound sources, particle systems, animation state
// machines and interface labels, all named by their scene object; a null
// object is ignored. Each goes to the object's engine component (Text,
// Image, AudioSource, ParticleSystem, Animator) when it has one; sounds,
// particles and animation states are also recorded on the object's FxState,
// which tests read.

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace ballfx {

// What was asked of one scene object.
class FxState : public engine::Cloneable<FxState> {
 public:
  int plays = 0;  // sound or particle plays
  int stops = 0;
  float pitch = 1.0f;    // last pitch a sound was played at
  bool playing = false;  // particles running
  std::string state;     // animation state last played
  std::string text;      // label text
  float fill = 1.0f;     // image fill amount
  std::string sprite;    // image picture
};

FxState* State(engine::GameObject* go);  // nullptr when nothing was asked yet

void PlayParticles(engine::GameObject* go);
void StopParticles(engine::GameObject* go);
void PlaySound(engine::GameObject* go, float pitch = 1.0f);
void PlayAnim(engine::GameObject* animator, std::string_view state);
// Current animation state; empty when none.
std::string CurrentAnim(engine::GameObject* animator);
void SetText(engine::GameObject* label, std::string_view text);
std::string GetText(engine::GameObject* label);
void SetFill(engine::GameObject* image, float amount);
float GetFill(engine::GameObject* image);
void SetSprite(engine::GameObject* image, std::string_view sprite);

}  // namespace ballfx
