/*
 * Turns the engine's render data into what the GL side consumes: vertices, camera matrices and a
 * FrameDesc. FrameFromRenderList sets the camera, background and lights afresh but appends items,
 * so a reused frame must have its items cleared first. It also overwrites the particles, so
 * AppendParticles has to run after it or its quads are lost. Both look textures up through the
 * caller's resolver, which is not asked about an empty name; that becomes kWhiteTexture.
 */
#include "app/render/render_list_adapter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/shared_mesh.h"

namespace ringfall::app {

std::vector<GpuVertex> InterleaveMesh(const engine::Mesh& mesh) {
  const size_t n = mesh.positions.size();
  std::vector<GpuVertex> out(n);
  // An attribute array counts only when it has exactly one entry per position; any other length is
  // treated as absent, so the loop can index it freely.
  const bool hasNormals = mesh.normals.size() == n;
  const bool hasUvs = mesh.uvs.size() == n;
  for (size_t i = 0; i < n; ++i) {
    out[i].position = mesh.positions[i];
    if (hasNormals) out[i].normal = mesh.normals[i];
    if (hasUvs) out[i].uv = mesh.uvs[i];
  }
  if (!hasNormals) {
    // Area-weighted face normals summed per vertex.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      // A triangle with an index past the vertex count is dropped, since it would read and write
      // outside the arrays; the others still count.
      if (a >= n || b >= n || c >= n) continue;
      // The length of the cross product is twice the triangle's area, and leaving it unnormalised
      // gives the weighting: a right triangle with legs of 2 adds a vector of length 4, one with
      // legs of 1 adds length 1.
      const engine::Vector3 face = engine::Vector3::Cross(mesh.positions[b] - mesh.positions[a],
                                                          mesh.positions[c] - mesh.positions[a]);
      out[a].normal += face, out[b].normal += face, out[c].normal += face;
    }
    // A sum of zero, from a vertex in no triangle or from faces that cancel, has no direction to
    // normalise, so it takes up instead.
    for (GpuVertex& v : out) v.normal = v.normal.sqrMagnitude() > 0 ? v.normal.normalized() : engine::Vector3::up();
  }
  return out;
}

engine::Matrix4x4 ViewMatrix(const CameraDesc& camera) {
  engine::Matrix4x4 flip;
  flip(2, 2) = -1.0f;  // the camera looks along +z; GL looks along -z
  // The rigid inverse acts first, then the mirror: a point 5 units ahead of the camera has z = 5
  // in camera space and leaves with z = -5.
  return flip * engine::Matrix4x4::InverseRigid(camera.position, camera.rotation);
}

engine::Matrix4x4 ProjectionMatrix(const CameraDesc& camera, float aspect) {
  const float a = std::isfinite(aspect) && aspect > 1e-4f ? aspect : 1.0f;
  // Finiteness is tested before the clamp because std::clamp lets a NaN through.
  const float fov = std::clamp(std::isfinite(camera.fieldOfView) ? camera.fieldOfView : 60.0f, 1.0f, 179.0f);
  const float n = std::isfinite(camera.nearClip) && camera.nearClip > 1e-4f ? camera.nearClip : 0.01f;
  // Compared with the repaired near plane, not the raw one, so far stays beyond it: near 0 and far
  // 0 become 0.01 and 1000.01.
  const float f = std::isfinite(camera.farClip) && camera.farClip > n ? camera.farClip : n + 1000.0f;
  return engine::Matrix4x4::Perspective(fov, a, n, f);
}

void FrameFromRenderList(const engine::RenderList& list, const engine::Camera& camera, const FrameExtras& extras,
                         const TextureResolver& textures, FrameDesc& out) {
  out.camera.position = camera.position();
  out.camera.rotation = camera.rotation();
  out.camera.fieldOfView = camera.fieldOfView;
  out.camera.nearClip = camera.nearClipPlane;
  out.camera.farClip = camera.farClipPlane;
  out.camera.viewportX = camera.rect.x;
  out.camera.viewportY = camera.rect.y;
  out.camera.viewportW = camera.rect.width;
  out.camera.viewportH = camera.rect.height;

  switch (camera.clearFlags) {
    case engine::CameraClear::SolidColor:
      out.background.clear = BackgroundClear::Gradient;
      out.background.top = out.background.bottom = camera.backgroundColor;
      break;
    case engine::CameraClear::Gradient:
      out.background.clear = BackgroundClear::Gradient;
      out.background.top = camera.gradientTop;
      out.background.bottom = camera.gradientBottom;
      break;
    // The gradient colours are left as the frame already held them.
    case engine::CameraClear::Nothing:
      out.background.clear = BackgroundClear::Nothing;
      break;
  }
  out.background.fogStart = extras.fogStart;
  out.background.fogEnd = extras.fogEnd;
  out.ambient = extras.ambient;

  out.lights.clear();
  for (const engine::LightData& l : list.lights) {
    LightDesc d;
    d.directional = l.type == engine::LightType::Directional;
    d.direction = l.direction;
    d.position = l.position;
    d.range = l.range;
    d.color = l.color;
    d.intensity = l.intensity;
    out.lights.push_back(d);
  }

  out.items.reserve(out.items.size() + list.items.size());
  for (const engine::DrawItem& item : list.items) {
    if (item.mesh == nullptr || item.material == nullptr) continue;
    DrawItem3D d;
    d.mesh = item.mesh;
    d.material.color = item.material->finalColor();
    d.material.transparent = item.material->transparent();
    d.material.texture = item.material->textureName.empty() ? kWhiteTexture : textures(item.material->textureName);
    d.model = item.world;
    out.items.push_back(d);
  }
  out.particles = extras.particles;
  // Only the address is kept, so the extras must outlive every use of this frame.
  out.overlay = &extras.overlay;
}

void AppendParticles(const engine::ParticleDrawList& list, const TextureResolver& textures, FrameDesc& out) {
  out.particles.reserve(out.particles.size() + list.quads.size());
  for (const engine::ParticleBatch& b : list.batches) {
    const std::string name(list.TextureOf(b));
    const TextureId texture = name.empty() ? kWhiteTexture : textures(name);
    // The second bound stops a batch that runs past the list: first 8 and count 5 over 10 quads
    // gives quads 8 and 9.
    for (uint32_t i = b.first; i < b.first + b.count && i < list.quads.size(); ++i) {
      const engine::ParticleQuad& q = list.quads[i];
      out.particles.push_back(Particle3D{q.position, q.size, q.color, q.rotation, texture});
    }
  }
}

}  // namespace ringfall::app
