/*
 * Builds the ball's skins out of one shared sphere mesh, squashed, moved and tinted into patterns,
 * trails, glows and shields. BuildSkinModels makes the list object under the ball and calls
 * BuildModel for each id, which lays a pattern over a base sphere and fills the model's effect
 * slots. Models, trails and shields are left inactive, so none shows until it is switched on.
 * Positions and scales are in units of the ball, whose radius is 0.5 and whose middle is the
 * origin.
 */
#include "menus/skin_models.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "ball/skins_list_info.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "menus/skin_list.h"
#include "menus/skin_looks.h"
#include "menus/text_cat.h"
#include "round/active_skin_effect.h"
#include "round/ball_controller.h"

namespace ringfall::menus {

using ringfall::round::ActiveSkinEffect;
using ringfall::round::BallController;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// With a radius of 0.5 a scale equals a diameter: a piece scaled 1.04 reaches 0.52 from its centre
// and stands 0.02 proud of the ball. The mesh is made on the first call and reused after that.
const engine::MeshHandle& Sphere() {
  static const engine::MeshHandle mesh = engine::SharedMesh::Create(engine::MeshBuilder::Sphere(0.5f, 24, 16),
                                                                    "skinBall");
  return mesh;
}

// The alpha in the colour does not choose the queue here, so a see-through piece must also pass
// `transparent`.
std::shared_ptr<engine::Material> MaterialFor(const Color& color, const std::string& name, bool transparent = false) {
  auto material = engine::Material::Create(name, color);
  if (transparent) material->renderQueue = engine::kQueueTransparent;
  return material;
}

// Position, scale and rotation are relative to the parent, so the pieces of a group such as
// "bigChongCi" are hidden with it. Angles are in degrees.
GameObject* Blob(const char* name, GameObject* parent, const Vector3& pos, const Vector3& scale,
                 const std::shared_ptr<engine::Material>& material, const Vector3& euler = {}) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalRotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
  go->AddComponent<engine::MeshRenderer>(Sphere(), material);
  return go;
}

// The pattern in the accent colour over the base sphere; -z faces the camera.
void AddPattern(GameObject* model, const SkinLook& look, int id) {
  const std::string tag = ringfall::menus::Cat("skin", id);
  auto accent = MaterialFor(look.accent, tag + "Accent");
  // There is no default case: a pattern added to the enum without a case here leaves the bare base
  // sphere.
  switch (look.pattern) {
    case SkinPattern::Plain:
      Blob("shine", model, {-0.16f, 0.18f, -0.36f}, {0.22f, 0.16f, 0.1f}, accent);
      break;
    case SkinPattern::Stripes:
      // At y 0.2 the ball is about 0.46 in radius and the stripe 0.52, so its rim shows as a belt,
      // slanted by the turn about z.
      for (float y : {-0.2f, 0.2f}) Blob("stripe", model, {0, y, 0}, {1.04f, 0.14f, 1.04f}, accent, {0, 0, -25});
      break;
    case SkinPattern::Halves:
      // Spans y -0.50 to 0.02; the seam covers -0.04 to 0.04 and so hides the upper edge.
      Blob("half", model, {0, -0.24f, 0}, {1.02f, 0.52f, 1.02f}, accent);
      Blob("seam", model, {0, 0, 0}, {1.05f, 0.08f, 1.05f}, MaterialFor(Color::white(), tag + "Seam"));
      break;
    case SkinPattern::Dots: {
      // The centres lie 0.46 to 0.49 from the ball's middle, just under the surface, so a dot of
      // radius 0.09 shows as a round cap. A new dot needs about the same distance, or the ball
      // swallows it.
      const std::array<Vector3, 6> dots = {{{-0.2f, 0.15f, -0.4f},
                                            {0.22f, 0.2f, -0.38f},
                                            {0.05f, -0.15f, -0.45f},
                                            {-0.3f, -0.2f, -0.3f},
                                            {0.35f, -0.15f, -0.3f},
                                            {0.0f, 0.42f, -0.2f}}};
      for (const Vector3& p : dots) Blob("dot", model, p, {0.18f, 0.18f, 0.18f}, accent);
      break;
    }
    case SkinPattern::Star:
      for (int k = 0; k < 5; ++k) {
        // Steps of 72 degrees (2 pi / 5) from a start of 90 put the first point straight up: k = 0
        // gives (0, 0.22), k = 1 about (-0.21, 0.07).
        const float a = 1.2566371f * static_cast<float>(k) + 1.5707963f;
        Blob("point", model, {0.22f * std::cos(a), 0.22f * std::sin(a), -0.43f}, {0.16f, 0.16f, 0.08f}, accent);
      }
      Blob("core", model, {0, 0, -0.45f}, {0.26f, 0.26f, 0.1f}, accent);
      break;
    case SkinPattern::Eight:
      Blob("disc", model, {0, 0.02f, -0.44f}, {0.5f, 0.5f, 0.12f}, accent);
      // The digit's front is at z -0.52 and the disc's at -0.50, so the digit stays visible on top
      // of it.
      Blob("digit", model, {0, 0.02f, -0.5f}, {0.16f, 0.28f, 0.04f}, MaterialFor(look.base, tag + "Digit"));
      break;
    case SkinPattern::Beach: {
      const std::array<Color, 3> colors = {look.accent, look.trail, Color{0.99f, 0.85f, 0.21f, 1.0f}};
      for (int k = 0; k < 3; ++k) {
        // Each panel is a flat disc through the middle that shows on both sides of the ball, so
        // turns of 0, 60 and 120 degrees go all the way round.
        Blob("panel", model, {0, 0, 0}, {1.03f, 1.03f, 0.2f},
             MaterialFor(colors[k], tag + ringfall::menus::Cat("Panel", k)), {0, 60.0f * static_cast<float>(k), 0});
      }
      break;
    }
    case SkinPattern::Ring:
      Blob("ring", model, {0, 0, 0}, {1.07f, 0.16f, 1.07f}, accent);
      break;
    case SkinPattern::Face:
      for (float x : {-0.16f, 0.16f}) Blob("eye", model, {x, 0.1f, -0.45f}, {0.12f, 0.14f, 0.06f}, accent);
      Blob("mouth", model, {0, -0.14f, -0.46f}, {0.24f, 0.06f, 0.05f}, accent);
      break;
    case SkinPattern::Swirl:
      for (int k = 0; k < 3; ++k) {
        // The belts share one slant and differ in their turn (0, 40 and 80 degrees), so they cross
        // instead of covering each other.
        Blob("swirl", model, {0, 0, 0}, {1.04f, 0.12f, 1.04f}, accent, {0, 40.0f * static_cast<float>(k), 35.0f});
      }
      break;
  }
}

// The slots come in two kinds: splats, decal and bursts are given by template name, while the two
// trails and the shield are child objects built here.
GameObject* BuildModel(GameObject* list, int id) {
  const SkinLook& look = SkinLookOf(id);
  GameObject* model = GameObject::Create(ringfall::menus::Cat("Skin", id), list->transform());
  model->AddComponent<engine::MeshRenderer>(Sphere(), MaterialFor(look.base, ringfall::menus::Cat("skin", id)));
  AddPattern(model, look, id);

  auto* effects = model->AddComponent<ActiveSkinEffect>();
  effects->slots[BallController::kSplat].templateName = "BallSplat";
  effects->slots[BallController::kBigSplat].templateName = "BallSplatLarge";
  effects->slots[BallController::kDecal].templateName = "BallDecal";
  effects->slots[BallController::kFinishEffect].templateName = "FinishEffect";
  effects->slots[BallController::kGlassBurst].templateName = "BoomEffect";
  auto trail = MaterialFor({look.trail.r, look.trail.g, look.trail.b, 0.6f}, ringfall::menus::Cat("skinTrail", id),
                           true);
  // Both trails start at y 0.1, inside the ball, so no gap shows at its top: this one reaches 1.7,
  // the charged one 2.7. They share one material.
  GameObject* little = Blob("littleChongCi", model, {0, 0.9f, 0}, {0.5f, 1.6f, 0.5f}, trail);
  // Charged: a longer trail and a glow around the ball, seen before it smashes.
  GameObject* big = GameObject::Create("bigChongCi", model->transform());
  Blob("trail", big, {0, 1.4f, 0}, {0.8f, 2.6f, 0.8f}, trail);
  Blob("glow", big, {0, 0, 0}, {1.45f, 1.45f, 1.45f}, MaterialFor({1.0f, 0.62f, 0.12f, 0.42f}, "chargeGlow", true));
  GameObject* shield = Blob("ReviveEffect", model, {0, 0, 0}, {1.5f, 1.5f, 1.5f},
                            MaterialFor({look.trail.r, look.trail.g, look.trail.b, 0.35f}, "skinShield", true));
  // Hidden from the start; the slots below keep the objects so that they can be switched on.
  for (GameObject* go : {little, big, shield}) go->SetActive(false);
  effects->slots[BallController::kChargingTrail].object = little;
  effects->slots[BallController::kChargedTrail].object = big;
  effects->slots[BallController::kReviveShield].object = shield;
  effects->animator = GameObject::Create("animator", model->transform());
  model->SetActive(false);
  return model;
}

}  // namespace

GameObject* BuildSkinModels(BallController& ball) {
  if (engine::Transform* existing = ball.transform()->Find("SkinsList")) return existing->gameObject();
  GameObject* list = GameObject::Create("SkinsList", ball.transform());
  auto* info = list->AddComponent<SkinsListInfo>();
  // Built in id order, so a model's place in Skins is its skin id. The bat stays out of Skins and
  // is held in Batman.
  for (int id = 0; id < kSkinCount; ++id) info->Skins.emplace_back(BuildModel(list, id));
  // The bat the vampire skin turns into during a boost.
  GameObject* bat = GameObject::Create("Batman", list->transform());
  bat->AddComponent<engine::MeshRenderer>(Sphere(), MaterialFor({0.18f, 0.1f, 0.22f, 1.0f}, "bat"));
  auto wing = MaterialFor({0.32f, 0.12f, 0.36f, 1.0f}, "batWing");
  // The wings mirror each other: x and the angle both change sign, so change them as a pair. Their
  // inner ends lie inside the body, which joins them to it.
  Blob("wingLeft", bat, {-0.6f, 0.1f, 0.0f}, {0.8f, 0.3f, 0.12f}, wing, {0, 0, 20});
  Blob("wingRight", bat, {0.6f, 0.1f, 0.0f}, {0.8f, 0.3f, 0.12f}, wing, {0, 0, -20});
  for (float x : {-0.15f, 0.15f})
    Blob("eye", bat, {x, 0.12f, -0.45f}, {0.1f, 0.1f, 0.05f}, MaterialFor({1.0f, 0.2f, 0.2f, 1.0f}, "batEye"));
  bat->SetActive(false);
  info->Batman = bat;
  list->AddComponent<SkinModelList>();
  return list;
}

}  // namespace ringfall::menus
