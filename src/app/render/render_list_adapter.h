#pragma once
// From the engine's render interface to what the GL renderer draws: the
// render list and camera become a FrameDesc, meshes become interleaved
// vertices (normals made when a mesh has none), the camera's matrices.

#include <functional>
#include <string>
#include <vector>

#include "app/render/frame_desc.h"
#include "engine/geometry/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_list.h"

namespace ringfall::app {

struct GpuVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
  engine::Vector2 uv;
};

// Smooth normals from the triangles when the mesh has none; zero uvs when absent.
std::vector<GpuVertex> InterleaveMesh(const engine::Mesh& mesh);

// The same matrices as the engine camera's (left-handed scene, GL clip space).
engine::Matrix4x4 ViewMatrix(const CameraDesc& camera);
engine::Matrix4x4 ProjectionMatrix(const CameraDesc& camera, float aspect);

using TextureResolver = std::function<TextureId(const std::string& name)>;

// Fills `out` (items appended) from the list, the camera and the extras.
void FrameFromRenderList(const engine::RenderList& list, const engine::Camera& camera, const FrameExtras& extras,
                         const TextureResolver& textures, FrameDesc& out);

// Appends the particle systems' quads, their textures looked up by name.
void AppendParticles(const engine::ParticleDrawList& list, const TextureResolver& textures, FrameDesc& out);

}  // namespace ringfall::app
