/*
 * Turns a camera's transform and lens settings into matrices, and lists enabled cameras for main()
 * to choose from. World points pass through the view matrix, the projection with its divide, then
 * a rescale to viewport fractions.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
// Never deleted, so a camera destroyed during static teardown can still remove itself.
std::vector<Camera*>& Cameras() {
  static auto* list = new std::vector<Camera*>;
  return *list;
}
}  // namespace

Vector3 Camera::position() const { return transform() ? transform()->position() : Vector3{}; }
Quaternion Camera::rotation() const { return transform() ? transform()->rotation() : Quaternion{}; }

// InverseRigid leaves points ahead at +z; the flip puts one 5 units ahead at z = -5.
Matrix4x4 Camera::viewMatrix() const {
  Matrix4x4 flip;
  flip(2, 2) = -1.0f;
  return flip * Matrix4x4::InverseRigid(position(), rotation());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
  const float a = std::isfinite(aspect) && aspect > 1e-4f ? aspect : 1.0f;
  const float fov = std::clamp(std::isfinite(fieldOfView) ? fieldOfView : 60.0f, 1.0f, 179.0f);
  const float n = std::isfinite(nearClipPlane) && nearClipPlane > 1e-4f ? nearClipPlane : 0.01f;
  // A far plane not beyond the near one is replaced: near 0.3 and far 0.1 give 1000.3.
  const float f = std::isfinite(farClipPlane) && farClipPlane > n ? farClipPlane : n + 1000.0f;
  return Matrix4x4::Perspective(fov, a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspect) const {
  const Vector3 view = viewMatrix().MultiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix(aspect).MultiplyPoint(view);
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  auto& list = Cameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera::~Camera() { std::erase(Cameras(), this); }

}  // namespace engine
