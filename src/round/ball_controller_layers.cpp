// Passing and smashing layers, the score, and the breaking of a layer.
#include <algorithm>
#include <string>

#include "ball/fx.h"
#include "ball/round_events.h"
#include "ball/score_popups.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/task/waits.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

namespace ringfall::round {

namespace {

// Moves the round down the tower: it scores a layer the ball passes or smashes, advances the layer
// index and animates the pieces falling away. Passing and smashing each score in their own way,
// but both hand the layer to the same break method, which ignores the finish layer and layers
// already broken. That method starts a coroutine that detaches the pieces, drops them for about a
// second and then clears the effect containers. The score depends on scoreInRow, which is shared
// with the contact code and the boost.
const engine::Quaternion kSplashTurn = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);

void ShowScorePopup(engine::GameObject* list, int points) {
  if (!list) return;
  if (auto* popups = list->GetComponent<ScorePopups>()) popups->Add(points);
}

engine::GameObject* SpawnSplash(const std::string& templateName, const engine::Vector3& at,
                                engine::GameObject* parent) {
  if (templateName.empty() || !engine::Templates::Has(templateName)) return nullptr;
  return engine::Object::Instantiate(templateName, at, kSplashTurn, parent ? parent->transform() : nullptr);
}

bool IsCollectable(const std::string& tag) {
  // The pickup objects of a layer carry the same tags as their colliders.
  return tag == "coin" || tag == "crown" || tag == "diamond" || tag == "Boost" || tag == "Flash";
}

}  // namespace

void BallController::PassLayer() {
  const int i = currentLayerIndex;
  engine::GameObject* li = Layer(i);
  if (!li) return;
  // The last index belongs to the finish layer: with 10 layers, index 9 is not passed, scored or
  // broken here. The flag keeps this branch from failing the round again if it is reached on later
  // calls.
  if (i >= LayerCount() - 1) {
    // Contact with the finish layer stops the ball; below it the round cannot go on.
    if (!fellBelowFinish_) {
      fellBelowFinish_ = true;
      engine::Log::Error("[mc] the ball fell below the finish layer");
      if (RoundEvents::listening()) RoundEvents::Emit("below finish layer " + std::to_string(i));
      Fail();
    }
    return;
  }
  const int l = LevelNumber();
  // Whether the ball touched this layer is decided before the layer breaks.
  engine::GameObject* touched = touchedSegment.get();
  // Only a segment lying directly under this layer counts, so a touch left over from another layer
  // does not cost the player the row.
  const bool wasTouched = touched && touched->transform()->parent() == li->transform();
  const engine::Vector3 splashAt = wasTouched ? touched->transform()->position() : li->transform()->position();

  // The second argument climbs with the row: at level 5 a row of 15 gives 1 + 15 * 0.2 / 5 = 1.6.
  // LevelNumber() must not be zero, since it is the divisor.
  ballfx::PlaySound(passSound.get(), 1.0f + static_cast<float>(scoreInRow) * 0.2f / static_cast<float>(l));
  BreakLayer(li, false);
  if (menu) menu->Play();

  SpawnSplash(passSplashTemplate, splashAt, ballEffectLayer.get());
  currentLayerIndex = i + 1;
  // A touched layer resets the row and then scores it, while a clean pass scores the row and then
  // grows it. At level 3 with a row of 3, three clean passes add 3, 6 and 9 and leave the row at
  // 12. A touched pass after that adds just 3.
  if (wasTouched) {
    scoreInRow = l;
    roundState.score += scoreInRow;
    ShowScorePopup(screens.scorePopups.get(), scoreInRow);
  } else {
    roundState.score += scoreInRow;
    ShowScorePopup(screens.scorePopups.get(), scoreInRow);
    // Comparing Charged() before and after the row grows plays the sound once, on the pass that
    // reaches the charge, and not on the passes after it.
    const bool wasCharged = Charged();
    scoreInRow += l;
    if (!wasCharged && Charged()) ballfx::PlaySound(chargeSound.get());
  }
  if (RoundEvents::listening())
    RoundEvents::Emit("pass " + std::to_string(i) + " score " + std::to_string(roundState.score));

  // Counts layers since the last plain landing. The contact code hands the count to the cash
  // reward trigger and then zeroes it.
  layersFallen += 1;
  const std::string state = ballfx::CurrentAnim(animator.get());
  if (state != "die" && state != "dash") ballfx::PlayAnim(animator.get(), "dash");
  // Forgetting the segment makes the next contact count as a first touch, which is the branch that
  // can smash a layer when charged.
  touchedSegment.reset();
}

void BallController::SmashCurrentLayer(engine::GameObject* platform, bool isBounce) {
  (void)platform;  // the layer in play is always the current one
  const int i = currentLayerIndex;
  engine::GameObject* li = Layer(i);
  if (!li) return;
  // A forced break offers the layer's pickups to HandlePickup. Held until the end, a Boost among
  // them starts its own smashes only after the index has moved on, not on the layer being broken
  // now.
  powerUps.HoldPickups();
  ballfx::PlayParticles(smashParticles.get());
  roundState.score += scoreInRow;
  ShowScorePopup(screens.scorePopups.get(), scoreInRow);
  if (engine::GameObject* fx = SpawnSplash(passSplashTemplate, li->transform()->position(), ballEffectLayer.get())) {
    ballfx::PlayParticles(fx);
  }
  // The theme hook is optional, so it is tested for being set before it is called.
  const bool keepMaterials = ringfall::profile::Current().levelType == 2 ||
                             (themeHasPlateMaterial && themeHasPlateMaterial());
  if (!keepMaterials && smashedMaterial) {
    // Recolouring has to come before BreakLayer, which moves the children to another parent; after
    // that this loop would find none. Boost, Flash and pumpin objects keep their own look.
    const int children = li->transform()->childCount();
    for (int c = 0; c < children; ++c) {
      engine::GameObject* child = li->transform()->GetChild(c)->gameObject();
      if (child->CompareTag("Boost") || child->CompareTag("Flash") || child->CompareTag("pumpin")) continue;
      if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(smashedMaterial);
    }
  }
  BreakLayer(li, true);
  // Contacts pass true and get the splash and an upward kick. The boost passes false, so the ball
  // keeps falling and the pass sound climbs with the row.
  if (isBounce) {
    ballfx::PlaySound(splashSound.get());
    motion.bounceKick = true;
  } else {
    ballfx::PlaySound(passSound.get(),
                      1.0f + static_cast<float>(scoreInRow) * 0.2f / static_cast<float>(LevelNumber()));
  }
  // The index stops at the last layer: with 10 layers, 8 becomes 9 and 9 stays 9. An empty tower
  // gives 0 and not -1.
  currentLayerIndex = std::min(i + 1, std::max(0, LayerCount() - 1));
  if (RoundEvents::listening())
    RoundEvents::Emit("smash " + std::to_string(i) + " score " + std::to_string(roundState.score));
  powerUps.ReleasePickups();
}

void BallController::BreakCurrentLayer() { BreakLayer(CurrentLayer(), false); }

// The depth is stored before the skin check, which reads it. The result of that check is ignored,
// so a skin earned by digging becomes owned without a popup.
void BallController::AddDepth() {
  ringfall::profile::Current().depth += 1;
  ringfall::profile::kCurrentDepth.Set(ringfall::profile::Current().depth);
  UnlockEarnedSkin();
}

void BallController::BreakLayer(engine::GameObject* target, bool force) {
  if (!target || target->CompareTag("Finish")) return;
  // A layer breaks once, whichever of pass, smash, boost, flash or shield asks first.
  const engine::ObjectId id = target->instanceId();
  if (std::find(brokenLayers_.begin(), brokenLayers_.end(), id) != brokenLayers_.end()) return;
  // The id is recorded before the coroutine starts, so a second request arriving during the break
  // already finds it. This also keeps the depth at one step for each layer in level type 2.
  brokenLayers_.push_back(id);
  if (ringfall::profile::Current().levelType == 2) AddDepth();
  StartCoroutine(BreakLayerRoutine(engine::Ref<engine::GameObject>(target), force));
}

// The target is held as a Ref because the routine outlives many frames and the layer may be
// destroyed meanwhile. The raw pointer is used only before the first wait; afterwards the Ref is
// asked again.
engine::Task BallController::BreakLayerRoutine(engine::Ref<engine::GameObject> target, bool force) {
  engine::GameObject* layerObject = target.get();
  if (!layerObject) co_return;
  float time = 0.0f;
  float speed = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> objectList;
  const int children = layerObject->transform()->childCount();
  objectList.reserve(static_cast<size_t>(children));
  for (int c = 0; c < children; ++c) {
    engine::GameObject* child = layerObject->transform()->GetChild(c)->gameObject();
    // The children are listed before any is moved, because reparenting inside a loop over GetChild
    // would shift the indices and skip pieces. Switching off the mesh colliders keeps the falling
    // pieces from being hit by the ball.
    objectList.emplace_back(child);
    if (auto* collider = child->GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
  }
  engine::Transform* piecesParent = brokenPieceLayer ? brokenPieceLayer->transform() : nullptr;
  for (auto& piece : objectList) {
    if (piece && piecesParent) piece->transform()->SetParent(piecesParent, true);
  }
  const float ballX = transform()->position().x;
  // A forced break gives the player the layer's pickups. The colliders sit one level below the
  // pickup object, and objects already hidden are skipped as taken.
  if (force) {
    for (auto& piece : objectList) {
      engine::GameObject* p = piece.get();
      if (!p || !p->activeSelf() || !IsCollectable(p->tag())) continue;
      const int own = p->transform()->childCount();
      for (int c = 0; c < own; ++c) {
        engine::GameObject* child = p->transform()->GetChild(c)->gameObject();
        if (auto* box = child->GetComponent<engine::BoxCollider>()) powerUps.HandlePickup(*box);
      }
      p->SetActive(false);
    }
  }

  while (time < 1.0f) {
    const float dt = engine::Time::deltaTime;
    time += dt;
    // Gravity is added to the speed first, then the speed to the position. With gravity at -10 and
    // steps of 0.02 seconds, the first two steps move a piece by -0.004 and -0.008.
    speed += dt * engine::Physics::gravity.y;
    for (auto& piece : objectList) {
      engine::GameObject* p = piece.get();
      if (!p) continue;
      auto* renderer = p->GetComponent<engine::MeshRenderer>();
      if (!renderer || !renderer->mesh()) continue;
      engine::Transform* t = p->transform();
      const engine::Vector3 f = t->forward() * (dt * 100.0f);
      const engine::Vector3 c = renderer->bounds().center;
      // Pieces level with the ball or on its positive x side turn by -90 degrees a second and the
      // others by 90, so the two sides roll in opposite directions. The ball's x is the one read
      // when the break began.
      const float s = c.x - ballX >= 0.0f ? -90.0f : 90.0f;
      t->Translate({f.x, speed * dt, f.z}, engine::Space::World);
      t->Rotate({45.0f * dt, s * dt, 20.0f * dt}, engine::Space::Self);
    }
    co_await engine::NextFrame{};
  }

  for (auto& piece : objectList) {
    if (piece) piece->SetActive(false);
  }
  for (engine::GameObject* container : {brokenPieceLayer.get(), sceneEffectLayer.get(), ballEffectLayer.get()}) {
    if (!container) continue;
    const int n = container->transform()->childCount();
    // The two-second delay keeps the children in place during this loop, so the count read
    // beforehand stays right. Everything in the three containers is scheduled, including effects
    // that did not come from this layer.
    for (int c = 0; c < n; ++c) engine::Object::Destroy(container->transform()->GetChild(c)->gameObject(), 2.0f);
  }
  if (engine::GameObject* l = target.get()) l->SetActive(false);
}

}  // namespace ringfall::round
