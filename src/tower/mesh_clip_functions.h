#pragma once
// MeshClipFunctions: a one-shot clipper on a pole segment. SetPlane makes a
// plane pending; the next frame step cuts the segment's own copy of its mesh
// there, keeps the part above the plane and closes the cut face, so the pole
// ends exactly at the finish layer. Other segments sharing the pole mesh stay
// whole. A mesh with nothing above the plane is left as it was.

#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace ringfall::tower {

// A cutting plane: height `Y` in the plane's own frame, turned by `rotation`
// (the identity gives the horizontal plane at world height Y).
struct ClipPlane {
  float Y = 0.0f;
  engine::Quaternion rotation;

  // Signed distance of a world point; above the plane is positive.
  float SignedDistance(const engine::Vector3& world) const { return (rotation.inverse() * world).y - Y; }
};

class MeshClipFunctions : public engine::Cloneable<MeshClipFunctions> {
 public:
  void SetPlane(float y, const engine::Quaternion& rotation);
  void Update() override;
  // Cuts the mesh of this object's renderer (and its mesh collider) now.
  void Cut(const ClipPlane& plane);

  std::optional<ClipPlane> _CutPlane;
  // Cuts made (tests).
  int cuts = 0;
};

}  // namespace ringfall::tower
