#pragma once
// Cuts a mesh by a plane: keeps the part on one side, splits the triangles the
// plane crosses (shared edges are split once, so a closed mesh stays closed)
// and closes the cut with a cap face. Holes in the cross-section (a ring cut
// across) are kept open in the cap, joined to their outline by a bridge.

#include "engine/geometry/mesh.h"

namespace engine {

// The points p with Dot(normal, p) == distance, in the mesh's own space.
// Dot(normal, p) - distance > 0 is "above".
struct ClipPlane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;
  float SignedDistance(const Vector3& p) const { return Vector3::Dot(normal, p) - distance; }
};

enum class ClipSide { Above, Below };

class MeshClip {
 public:
  // Vertices within this distance of the plane count as on it.
  static constexpr float kOnPlane = 1e-5f;

  // The kept part; an empty mesh when nothing lies on the kept side. Without
  // `capHole` the cut is left open. Cap vertices face away from the kept
  // part; their uvs are the plane coordinates.
  static Mesh Clip(const Mesh& mesh, const ClipPlane& plane, ClipSide keep, bool capHole = true);
};

}  // namespace engine
