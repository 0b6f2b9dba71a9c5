/*
 * Builds ring-segment meshes on first request and hands out the same handle for later requests
 * with an equal span.
 */
#include "support/tower_meshes.h"

#include <map>

#include "engine/geometry/mesh_builder.h"

namespace ringfall::test_support {

engine::MeshHandle SectorMesh(float span) {
  static std::map<float, engine::MeshHandle> cache;
  auto it = cache.find(span);
  if (it != cache.end()) return it->second;
  engine::SectorSpec outline;
  outline.innerRadius = 2.5f;
  outline.outerRadius = 10.0f;
  outline.thickness = 3.0f;
  outline.startAngle = 0.0f;
  outline.span = span;
  // At this density a 90 degree span comes to 18 segments.
  outline.segmentsPerDegree = 0.2f;
  return cache[span] = engine::SharedMesh::Create(engine::MeshBuilder::AnnularSector(outline), "sector");
}

}  // namespace ringfall::test_support
