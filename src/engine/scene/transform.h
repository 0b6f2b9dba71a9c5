#pragma once
// Transform: position, rotation and scale of a GameObject relative to its
// parent, the parent/child links, and conversions between local and world
// space. World values compose parent scale, then rotation, then position
// (no shear: lossyScale is the product of the local scales).

#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 lossyScale() const;
  // position(), rotation() and lossyScale() from one walk up the parents.
  void GetWorldPose(Vector3* position, Quaternion* rotation, Vector3* scale) const;

  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // Turns by Euler angles in degrees, about the local axes (Self) or the world axes.
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3{x, y, z}, relativeTo); }
  void Translate(const Vector3& offset, Space relativeTo = Space::Self);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  Transform* parent() const;
  Transform* root() const;
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world
  // pose is kept, else the local values are. Refused (with a log line) when
  // `parent` is this transform or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  // nullptr (with a log line) when out of range.
  Transform* GetChild(int index) const;
  // A child by name or by a path of names ("Panel/Button"); nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

 private:
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
