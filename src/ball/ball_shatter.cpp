/*
 * Builds a root object with shard children and moves them by formula, without physics. Spawn and
 * Update derive a shard's direction from its child index, so no path is stored and the children
 * must keep their order. The root destroys itself when its lifetime is over.
 */
#include "ball/ball_shatter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace {

// Evenly spread directions (a Fibonacci sphere), leaning upwards so the
// shards burst out of the layer rather than into it.
engine::Vector3 Direction(int i, int count) {
  const float golden = 2.39996323f;
  // With 14 shards y runs from 0.95 for the first down to -0.35 for the last, which gives the
  // upward lean.
  const float y = 1.0f - (static_cast<float>(i) + 0.5f) * 1.4f / static_cast<float>(count);
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  const float a = golden * static_cast<float>(i);
  return {r * std::cos(a), y, r * std::sin(a)};
}

}  // namespace

engine::GameObject* BallShatter::Spawn(const engine::Vector3& at, const engine::Color& color,
                                       engine::Transform* parent) {
  // Static, so the mesh is made at the first spawn and shared by later ones.
  static const engine::MeshHandle shard = engine::SharedMesh::Create(engine::MeshBuilder::Box({0.45f, 0.45f, 0.45f}),
                                                                     "shard");
  engine::GameObject* root = engine::GameObject::Create("BallShatter", parent);
  root->transform()->SetPosition(at);
  const auto material = engine::Material::Create("shard", color);
  for (int i = 0; i < kShards; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("shard", root->transform());
    // The same 0.4 is the starting distance in Update, so the shards do not jump on their first
    // frame.
    piece->transform()->SetLocalPosition(Direction(i, kShards) * 0.4f);
    piece->AddComponent<engine::MeshRenderer>(shard, material);
  }
  root->AddComponent<BallShatter>();
  return root;
}

void BallShatter::Update() {
  // A negative or non-finite step counts as 0 and cannot spoil elapsed_.
  const float dt = std::isfinite(engine::Time::deltaTime) ? std::max(0.0f, engine::Time::deltaTime) : 0.0f;
  elapsed_ += dt;
  // The floor of 0.01 avoids dividing by a zero lifetime.
  const float k = std::min(1.0f, elapsed_ / std::max(0.01f, lifetime));
  const int count = transform()->childCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform* piece = transform()->GetChild(i);
    const engine::Vector3 d = Direction(i, kShards);
    // With the default values, at 0.35 s a shard is 4.25 out, about 1.84 lower and at half size.
    const float t = elapsed_;
    // Out along its direction, pulled down, tumbling, shrinking to nothing.
    piece->SetLocalPosition(d * (0.4f + speed * t) + engine::Vector3{0.0f, 0.5f * gravity * t * t, 0.0f});
    piece->SetLocalRotation(engine::Quaternion::Euler(t * 540.0f * d.x, t * 720.0f, t * 540.0f * d.z));
    const float s = 1.0f - k;
    piece->SetLocalScale({s, s, s});
  }
  if (k >= 1.0f) engine::Object::Destroy(gameObject());
}
