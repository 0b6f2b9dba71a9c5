#pragma once
// Meshes of tower pieces for test scenes: the ring segment the game's plates
// use (inner radius 2.5, outer 10, 3 thick), built once per span and shared.

#include "engine/render/shared_mesh.h"

namespace ringfall::test_support {

// A segment of `span` degrees starting at angle 0.
engine::MeshHandle SectorMesh(float span);

}  // namespace ringfall::test_support
