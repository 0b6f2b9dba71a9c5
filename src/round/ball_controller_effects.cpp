// Effects the ball spawns: skin effects, scene effects and the camera shake.
#include "ball/fx.h"
#include "ball/main_camera.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// Creates the short-lived effects around the ball and switches the standing scenery effects. The
// public methods check their index or look up the level type, then hand a template name, a place
// and a container to one shared spawn helper, which returns null for an empty or unknown template.
// Nothing here destroys what it creates: the layer-breaking routine later clears the containers
// the effects were put in.
engine::GameObject* Spawn(const std::string& templateName, const engine::Vector3& at, const engine::Quaternion& turn,
                          engine::GameObject* parent) {
  if (templateName.empty() || !engine::Templates::Has(templateName)) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(templateName, at, turn, parent ? parent->transform() : nullptr);
  if (go) go->SetActive(true);
  return go;
}

// The level type as an index into the effect lists; -1 when out of range.
int TypeIndex(size_t listSize) {
  // With a list of three entries, level types 0 to 2 are returned unchanged and 3 or -1 gives -1.
  // Callers must test for the negative value before casting to size_t.
  const int t = ringfall::profile::Current().levelType;
  return t >= 0 && static_cast<size_t>(t) < listSize ? t : -1;
}

}  // namespace

void BallController::ShakeCamera(float level, float time) {
  // The vibration setting also governs the camera, so a player who turns vibration off gets no
  // shake.
  if (ringfall::profile::Current().vibrateOn != 1) return;
  if (MainCamera* camera = MainCamera::Instance()) camera->shake(level, time);
}

void BallController::PlaySkinEffect(int id, bool followBall) {
  (void)followBall;
  if (id < 0 || id >= static_cast<int>(skinEffectSlots.size())) return;
  const SkinEffectSlot& slot = skinEffectSlots[static_cast<size_t>(id)];
  if (slot.templateName.empty()) return;
  Spawn(slot.templateName, transform()->position(), engine::Quaternion::identity(), ballEffectLayer.get());
  // The pose is reset even when the template is unknown and nothing was spawned, but not once
  // isActive is false, which leaves the pose of a finished ball alone.
  if (isActive) ballfx::PlayAnim(animator.get(), "stand");
}

void BallController::PlaySceneEffect(int id, bool followBall) {
  (void)followBall;
  if (id < 0 || static_cast<size_t>(id) >= sceneEffectTemplates.size()) return;
  Spawn(sceneEffectTemplates[static_cast<size_t>(id)], transform()->position(), engine::Quaternion::identity(),
        sceneEffectLayer.get());
}

void BallController::PlaySceneEndEffect() {
  const int t = TypeIndex(endSceneEffectTemplates.size());
  if (t < 0) return;
  Spawn(endSceneEffectTemplates[static_cast<size_t>(t)], transform()->position(), engine::Quaternion::identity(),
        ballEffectLayer.get());
}

namespace {

void ShowOnlyEntry(std::vector<engine::Ref<engine::GameObject>>& list) {
  // Hiding the whole list first means at most one entry stays visible, and none when the level
  // type has no entry.
  for (auto& entry : list) {
    if (entry) entry->SetActive(false);
  }
  const int t = TypeIndex(list.size());
  if (t >= 0 && list[static_cast<size_t>(t)]) list[static_cast<size_t>(t)]->SetActive(true);
}

}  // namespace

void BallController::ShowFrontSceneEffect() { ShowOnlyEntry(frontSceneEffects); }

void BallController::ShowBackSceneEffect() { ShowOnlyEntry(backSceneEffects); }

void BallController::PlayRandomSceneEffect() {
  const int t = TypeIndex(randomSceneEffectTemplates.size());
  if (t < 0) return;
  // Only the turn around the vertical axis is random. The effect itself is fixed by the level
  // type.
  const float angle = engine::Random::Range(0.0f, 360.0f);
  Spawn(randomSceneEffectTemplates[static_cast<size_t>(t)], transform()->position(),
        engine::Quaternion::Euler(0.0f, angle, 0.0f), sceneEffectLayer.get());
}

}  // namespace ringfall::round
