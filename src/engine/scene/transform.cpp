/*
 * Computes world poses on demand from local values and edits the parent links. No world value is
 * stored: the getters compose the chain of parents and the setters convert back into the parent's
 * space, so moving an ancestor needs no invalidation. The links live in GameObject, as parent_ and
 * children_, and are reached through the owning object. SetParent joins both halves: it relinks,
 * restores the pose and then has World refresh the active flags.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

// Composes the poses from the root down in one walk.
Pose WorldPose(const Transform* t) {
  // A fixed array spares a heap allocation. With 40 levels the first 32 from `t` upwards go into
  // the array and a recursive call composes the remaining 8.
  constexpr int kChain = 32;
  const Transform* chain[kChain];
  int n = 0;
  const Transform* top = t;
  while (top && n < kChain) {
    chain[n++] = top;
    top = top->parent();
  }
  Pose pose = top ? WorldPose(top) : Pose{};  // deeper trees: the rest first
  for (int i = n - 1; i >= 0; --i) {
    const Transform* c = chain[i];
    // Position comes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite. Unrotated parent at x 10 with scale 2, child at local x 3: 10 + 2 * 3 = 16.
    pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, c->localPosition());
    pose.rotation = pose.rotation * c->localRotation();
    pose.scale = Vector3::Scale(pose.scale, c->localScale());
  }
  return pose;
}

// A scale of almost zero gives 0 instead of a huge or infinite factor, so a flattened axis maps
// back to 0.
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }

Vector3 InverseScale(const Vector3& s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }

}  // namespace

Transform::Transform() { isTransform_ = true; }

Vector3 Transform::position() const { return parent() ? WorldPose(this).position : localPosition_; }

void Transform::SetPosition(const Vector3& p) { localPosition_ = parent() ? parent()->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const { return parent() ? WorldPose(this).rotation : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  const Quaternion n = q.normalized();
  // Taking the parent's rotation off the left leaves the local part; normalizing again removes
  // rounding error from the product.
  localRotation_ = parent() ? (parent()->rotation().inverse() * n).normalized() : n;
}

Vector3 Transform::lossyScale() const { return parent() ? WorldPose(this).scale : localScale_; }

void Transform::GetWorldPose(Vector3* position, Quaternion* rotation, Vector3* scale) const {
  const Pose pose = parent() ? WorldPose(this) : Pose{localPosition_, localRotation_, localScale_};
  if (position) *position = pose.position;
  if (rotation) *rotation = pose.rotation;
  if (scale) *scale = pose.scale;
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the local axes, on the left, as below, about the world
    // axes.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
  // A Self offset is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Pose pose = WorldPose(this);
  return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Pose pose = WorldPose(this);
  // Undoes TransformPoint in reverse order: position, rotation, scale. With the pose at x 10 and
  // scale 2, world x 16 gives (16 - 10) / 2 = 3.
  return Vector3::Scale(InverseScale(pose.scale), pose.rotation.inverse() * (world - pose.position));
}

Transform* Transform::parent() const {
  const GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  // A cycle would keep the walks up the parents from ever ending.
  if (newParent == this || (newParent && newParent->IsChildOf(this))) {
    Log::Error(LogTag{"engine.transform.parent_cycle"},
               "SetParent: " + go->name() + " cannot become a child of itself or of its own child");
    return;
  }
  if (newParent == parent()) return;
  Pose before;
  // Must be read before the detach, while the old parents still count towards the pose.
  if (worldPositionStays) before = WorldPose(this);
  go->DetachFromParent();
  if (newParent) {
    go->parent_ = newParent->gameObject();
    go->parent_->children_.push_back(go);
  }
  if (worldPositionStays) {
    // The setters convert through parent(), so they need the new link in place.
    SetPosition(before.position);
    SetRotation(before.rotation);
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 2 gives local 3. An axis on which the parent's scale
    // is zero ends up as 0.
    localScale_ = Vector3::Scale(before.scale, InverseScale(parentScale));
  }
  // Comes last because it can run OnEnable and OnDisable, which should see the final links and
  // pose.
  World::RefreshHierarchy(*go);
}

int Transform::childCount() const {
  const GameObject* go = gameObject();
  return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  const GameObject* go = gameObject();
  if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) {
    Log::Error(LogTag{"engine.transform.child_out_of_range"},
               "GetChild: index " + std::to_string(index) + " out of range on " + (go ? go->name() : std::string()));
    return nullptr;
  }
  return go->children_[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (t && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty parts, so "/Panel//Button" finds the same child as "Panel/Button".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const GameObject* child : t->gameObject()->children_) {
      if (child->name() == part) {
        // The first child of that name is taken, with no return to a later namesake if the rest of
        // the path fails.
        next = child->transform();
        break;
      }
    }
    t = next;
  }
  // An empty path, or one of slashes alone, never leaves this transform and counts as not found.
  return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const GameObject* go = gameObject();
  if (!go || !go->parent_) {
    int i = 0;
    // Roots have no sibling list, so the index is the number of live roots created earlier.
    for (const GameObject* g : World::objects()) {
      if (g == go) return i;
      if (g && !g->parent_) ++i;
    }
    return 0;
  }
  const auto& siblings = go->parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), go) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go || !go->parent_) return;
  auto& siblings = go->parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), go), siblings.end());
  // Clamped after the removal: among 4 children, index 9 becomes 3, the last place.
  // SetAsLastSibling relies on this.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, go);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace engine
