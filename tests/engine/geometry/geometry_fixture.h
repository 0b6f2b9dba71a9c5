#pragma once
// Checks on meshes shared by the geometry and physics tests.

#include <string>

#include "engine/geometry/mesh.h"

namespace test {

// Every edge (positions welded) is used once in each direction: the mesh is
// closed and consistently wound. Returns "" or a description of the first fault.
std::string WatertightFault(const engine::Mesh& mesh);
// Volume by the divergence theorem: positive when the faces look outward.
double SignedVolume(const engine::Mesh& mesh);
// Number of triangles whose winding disagrees with their stored vertex normals.
int TrianglesAgainstNormals(const engine::Mesh& mesh);

}  // namespace test
