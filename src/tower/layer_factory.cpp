/*
 * Turns a parsed layer pattern into scene objects, all placed relative to the template root.
 * Segments are turned into position about the vertical axis, while decorations and pickups are
 * placed by a point on the ring, and both use the same angle direction. Tags are copied from the
 * pattern, so other code can tell the children apart by them.
 */
#include "tower/layer_factory.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "tower/ring_geometry.h"
#include "tower/ring_meshes.h"
#include "tower/ring_segment.h"
#include "tower/scene_materials.h"

namespace ringfall::tower {
namespace {

// The point at `angle` and `radius` of the layer's frame, `height` above it.
engine::Vector3 OnRing(float angle, float radius, float height) {
  // The minus on z makes the point follow a positive turn about y, so an item at some angle lands
  // over the segment covering that angle. At 90 degrees and radius 2 it gives x 0 and z -2.
  const float a = angle * engine::Mathf::Deg2Rad;
  return {radius * std::cos(a), height, -radius * std::sin(a)};
}

// "Untagged" and "chenshi" segments both fall through to the ordinary plate material.
MaterialPtr PlateMaterial(const std::string& tag) {
  const SceneMaterials& m = Materials();
  if (tag == "Fail") return m.badassRef;
  if (tag == "Finish") return m.finish;
  return m.platformRef;
}

void AddSegment(engine::GameObject& root, const SegmentSpec& outline) {
  engine::GameObject* seg = engine::GameObject::Create(outline.tag == "Fail" ? "Deadly" : "Plate", root.transform());
  seg->SetTag(outline.tag);
  seg->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, outline.start, 0.0f));
  seg->AddComponent<RingSegment>(outline.start, outline.span);
  // The mesh depends on the span only, because the rotation above supplies the start angle.
  // Renderer and collider use the same mesh, so the ball hits the shape that is drawn.
  const engine::MeshHandle mesh = PlateMesh(outline.span);
  seg->AddComponent<engine::MeshRenderer>(mesh, PlateMaterial(outline.tag));
  seg->AddComponent<engine::MeshCollider>()->SetSharedMesh(engine::SharedMesh::ForCollider(mesh));
}

void AddDecoration(engine::GameObject& root, const DecorationSpec& outline) {
  engine::GameObject* deco = engine::GameObject::Create(outline.tag, root.transform());
  deco->SetTag(outline.tag);
  // Stands 1.5 units outward from the middle of the ring's width.
  const float radius = 0.5f * (kRingInnerRadius + kRingOuterRadius) + 1.5f;
  deco->transform()->SetLocalPosition(OnRing(outline.angle, radius, 0.5f * kRingThickness + 0.6f));
  deco->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, outline.angle, 0.0f));
  const SceneMaterials& m = Materials();
  deco->AddComponent<engine::MeshRenderer>(DecorationMesh(outline.tag),
                                           outline.tag == "Fail_0" ? m.deadlyDecoration : m.decoration);
}

void AddPiece(engine::GameObject& root, const PickupSpec& outline) {
  engine::GameObject* piece = engine::GameObject::Create(outline.kind, root.transform());
  piece->SetTag(outline.kind);
  piece->transform()->SetLocalPosition(OnRing(outline.angle, kBallPathRadius, kPickupHeight));
  piece->AddComponent<engine::MeshRenderer>(PickupMesh(), Materials().piece);
  // The trigger is a child at the piece's own origin, a box of side 2 that reports the ball
  // without stopping it. It repeats the tag so that code given only the trigger object still knows
  // the kind.
  engine::GameObject* trigger = engine::GameObject::Create(outline.kind, piece->transform());
  trigger->SetTag(outline.kind);
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetSize({2.0f, 2.0f, 2.0f});
  box->SetIsTrigger(true);
}

}  // namespace

// Only adds children and clears nothing, so calling it twice on one root doubles the layer.
void BuildLayer(engine::GameObject& root, const LayerPattern& pattern) {
  for (const SegmentSpec& s : pattern.segments) AddSegment(root, s);
  for (const DecorationSpec& d : pattern.decorations) AddDecoration(root, d);
  for (const PickupSpec& p : pattern.pickups) AddPiece(root, p);
}

}  // namespace ringfall::tower
