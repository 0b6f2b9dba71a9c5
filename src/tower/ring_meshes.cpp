/*
 * Builds the tower's meshes on first use and hands out the same handle on later calls. Plates are
 * cached by span, while the other meshes are function statics of fixed size. Since the handles are
 * shared, changing a mesh in place would change every object that uses it.
 */
#include "tower/ring_meshes.h"

#include <cmath>
#include <unordered_map>

#include "engine/geometry/mesh_builder.h"
#include "tower/ring_geometry.h"

namespace ringfall::tower {

engine::MeshHandle PlateMesh(float span) {
  // Keyed by hundredths of a degree: spans read from text agree to that.
  static std::unordered_map<int, engine::MeshHandle> cache;
  // Rounding to the nearest hundredth lets 44.998 and 45.0 share key 4500.
  const int key = static_cast<int>(std::lround(span * 100.0f));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  engine::SectorSpec outline;
  outline.innerRadius = kRingInnerRadius;
  outline.outerRadius = kRingOuterRadius;
  outline.thickness = kRingThickness;
  outline.startAngle = 0.0f;
  // Built from the key rather than from span, so the mesh does not depend on which of several
  // nearly equal spans came first.
  outline.span = static_cast<float>(key) / 100.0f;
  outline.segmentsPerDegree = kRingSegmentsPerDegree;
  engine::MeshHandle mesh = engine::SharedMesh::Create(engine::MeshBuilder::AnnularSector(outline), "plate");
  cache.emplace(key, mesh);
  return mesh;
}

engine::MeshHandle PoleMesh() {
  static const engine::MeshHandle mesh = [] {
    engine::Mesh m = engine::MeshBuilder::Cylinder(kPoleRadius, kPoleSegmentHeight, kPoleRadialSegments);
    // Lifts the cylinder by half its height, 7.5, so that its origin lies at the bottom instead of
    // the centre. The bounds must be recalculated afterwards, or they would still describe the
    // unshifted positions.
    for (engine::Vector3& p : m.positions) p.y += 0.5f * kPoleSegmentHeight;
    m.RecalculateBounds();
    return engine::SharedMesh::Create(std::move(m), "pole");
  }();
  return mesh;
}

// The first call builds all four shapes, whatever the tag. A tag that matches no test, including
// an unknown one, gets the post, so a handle is returned for every tag.
engine::MeshHandle DecorationMesh(std::string_view tag) {
  static const engine::MeshHandle post = engine::SharedMesh::Create(engine::MeshBuilder::Box({0.4f, 2.4f, 0.4f}),
                                                                    "post");
  static const engine::MeshHandle panel = engine::SharedMesh::Create(engine::MeshBuilder::Box({2.2f, 1.6f, 0.3f}),
                                                                     "panel");
  static const engine::MeshHandle blob = engine::SharedMesh::Create(engine::MeshBuilder::Sphere(0.7f, 10, 6), "blob");
  static const engine::MeshHandle spike = engine::SharedMesh::Create(engine::MeshBuilder::Box({0.5f, 1.2f, 0.5f}),
                                                                     "spike");
  if (tag == "wall" || tag == "window" || tag == "fence" || tag == "warning labels") return panel;
  if (tag == "candy" || tag == "dragonfruit" || tag == "zhizhu") return blob;
  if (tag == "Fail_0") return spike;
  return post;
}

engine::MeshHandle PickupMesh() {
  static const engine::MeshHandle mesh = engine::SharedMesh::Create(engine::MeshBuilder::Sphere(0.6f, 12, 8), "pickup");
  return mesh;
}

engine::MeshHandle BackdropMesh() {
  static const engine::MeshHandle mesh = engine::SharedMesh::Create(engine::MeshBuilder::Quad(1.0f, 1.0f), "backdrop");
  return mesh;
}

}  // namespace ringfall::tower
