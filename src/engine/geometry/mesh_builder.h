#pragma once
// Builders of the game's meshes. Every solid comes out closed (watertight
// once coincident seam vertices are welded), with outward normals and
// counter-clockwise front faces. Angles are degrees about the y axis in the
// engine's sense: Euler(0, a, 0) turns +x to the direction at angle a, so the
// point at angle a and radius r is (r cos a, y, -r sin a). Bad arguments give
// an empty mesh and a log line.

#include "engine/geometry/mesh.h"

namespace engine {

struct SectorSpec {
  float innerRadius = 1.0f;  // 0 gives a pie slice
  float outerRadius = 3.0f;
  float thickness = 0.5f;  // the sector spans y in [-thickness/2, thickness/2]
  float startAngle = 0.0f;
  float span = 30.0f;               // (0, 360]; 360 is a whole ring without end faces
  float segmentsPerDegree = 0.25f;  // arc steps per degree (at least one step)
};

class MeshBuilder {
 public:
  static Mesh AnnularSector(const SectorSpec& outline);
  // Closed cylinder about the y axis, y in [-height/2, height/2].
  static Mesh Cylinder(float radius, float height, int radialSegments);
  // Latitude-longitude sphere about the origin.
  static Mesh Sphere(float radius, int longitudeSegments, int latitudeSegments);
  // Quad in the xy plane about the origin, facing -z (towards a camera that looks along +z).
  static Mesh Quad(float width, float height);
  // Box about the origin.
  static Mesh Box(const Vector3& size);
};

}  // namespace engine
