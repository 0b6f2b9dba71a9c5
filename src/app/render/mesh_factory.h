#pragma once
// Shapes of the scene: ring sectors (tower segments), the pole cylinder,
// the ball's sphere and a flat quad. Angles are degrees about the vertical
// axis, 0 along +z and growing as a turn by Euler(0, a, 0) does.

#include "app/render/mesh_data.h"

namespace app {

struct RingSectorShape {
  float innerRadius = 2.0f;
  float outerRadius = 6.0f;
  float height = 1.0f;        // centred on y = 0
  float startDegrees = 0.0f;
  float spanDegrees = 30.0f;  // clamped to (0, 360]
  float bevel = 0.15f;        // chamfer of the top edges
};

MeshData MakeRingSector(const RingSectorShape& shape);
// Open-ended sides plus caps; centred on y = 0.
MeshData MakeCylinder(float radius, float height, int slices);
MeshData MakeSphere(float radius, int slices, int stacks);
// Unit square in the x-y plane facing -z (towards the default camera).
MeshData MakeQuad();

}  // namespace app
