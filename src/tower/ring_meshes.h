#pragma once
// The tower's meshes, built once and shared by every renderer and collider
// that uses them: plate sectors by span (each plate is turned to its start
// angle, so one mesh serves every plate of that span), the pole segment,
// decorations and pickups.

#include <string_view>

#include "engine/render/shared_mesh.h"

namespace ringfall::tower {

// A plate from angle 0 to `span`, y from -1.5 to 1.5.
engine::MeshHandle PlateMesh(float span);
// A pole segment, its origin at the bottom: y from 0 to 15.
engine::MeshHandle PoleMesh();
engine::MeshHandle DecorationMesh(std::string_view tag);
// Collectable pieces and level pickups.
engine::MeshHandle PickupMesh();
// A quad facing -z, for backdrops.
engine::MeshHandle BackdropMesh();

}  // namespace ringfall::tower
