#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log_capture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/mesh_clip.h"
#include "engine/math/mathf.h"
#include "geometry_fixture.h"

namespace {

using engine::ClipPlane;
using engine::ClipSide;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshClip;
using engine::Vector3;

// Area of the regular n-gon the cylinder builder uses.
double PolygonArea(float r, int n) { return 0.5 * n * r * r * std::sin(2.0 * engine::Mathf::PI / n); }

void ExpectClosedSolid(const Mesh& m) {
  EXPECT_EQ(test::WatertightFault(m), "");
  EXPECT_EQ(test::TrianglesAgainstNormals(m), 0);
  EXPECT_GT(test::SignedVolume(m), 0.0);
}

TEST(MeshClip, CylinderCutAcrossIsAClosedCylinderOfTheRightHeight) {
  // The pole: 15 tall about its centre, cut where the finish layer lies.
  const Mesh pole = MeshBuilder::Cylinder(0.5f, 15.0f, 24);
  struct Case {
    float height;
    ClipSide keep;
    float lo, hi;
  } cases[] = {{2.0f, ClipSide::Below, -7.5f, 2.0f},
               {2.0f, ClipSide::Above, 2.0f, 7.5f},
               {-7.0f, ClipSide::Above, -7.0f, 7.5f},
               {7.49f, ClipSide::Below, -7.5f, 7.49f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    const Mesh cut = MeshClip::Clip(pole, {Vector3::up(), c.height}, c.keep);
    ExpectClosedSolid(cut);
    EXPECT_NEAR(cut.bounds.min().y, c.lo, 1e-4f);
    EXPECT_NEAR(cut.bounds.max().y, c.hi, 1e-4f);
    EXPECT_NEAR(test::SignedVolume(cut), PolygonArea(0.5f, 24) * (c.hi - c.lo), 1e-3);
    EXPECT_EQ(cut.normals.size(), cut.positions.size());
    EXPECT_EQ(cut.uvs.size(), cut.positions.size());
  }
}

TEST(MeshClip, SplitVerticesInterpolateAlongTheirEdge) {
  const Mesh pole = MeshBuilder::Cylinder(0.5f, 10.0f, 8);  // side uvs run v = 0 at y -5 to 1 at y 5
  const Mesh cut = MeshClip::Clip(pole, {Vector3::up(), 2.5f}, ClipSide::Below, /*capHole=*/false);
  int onCut = 0;
  for (size_t i = 0; i < cut.positions.size(); ++i) {
    if (std::fabs(cut.positions[i].y - 2.5f) > 1e-5f) continue;
    ++onCut;
    EXPECT_NEAR(cut.uvs[i].y, 0.75f, 1e-5f);
    EXPECT_NEAR(cut.normals[i].y, 0.0f, 1e-5f);  // a side normal, still radial
    EXPECT_NEAR(cut.normals[i].magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_EQ(onCut, 9 + 8);                    // each column (the seam doubled) and each diagonal, split once
  EXPECT_NE(test::WatertightFault(cut), "");  // left open on request
}

TEST(MeshClip, TiltedCutsOfARingCloseAndShareTheVolume) {
  const Mesh ring = MeshBuilder::AnnularSector({1.0f, 3.0f, 1.0f, 0.0f, 360.0f, 0.2f});
  const double whole = test::SignedVolume(ring);
  const ClipPlane planes[] = {
      {Vector3::up(), 0.0f},               // across: the cap is an annulus with a hole
      {Vector3::up(), 0.3f},               //
      {Vector3::right(), 0.0f},            // along the axis: two separate caps
      {Vector3(0.3f, 1.0f, 0.2f), 0.1f},   // tilted
      {Vector3(1.0f, 0.2f, -0.4f), 1.7f},  // through the ring's wall only
  };
  for (const ClipPlane& p : planes) {
    SCOPED_TRACE(testing::Message() << p.normal.x << "," << p.normal.y << "," << p.normal.z << " d " << p.distance);
    const Mesh above = MeshClip::Clip(ring, p, ClipSide::Above);
    const Mesh below = MeshClip::Clip(ring, p, ClipSide::Below);
    ExpectClosedSolid(above);
    ExpectClosedSolid(below);
    EXPECT_NEAR(test::SignedVolume(above) + test::SignedVolume(below), whole, whole * 1e-4);
  }
}

TEST(MeshClip, WholeSidesAndPlanesThroughFaces) {
  const Mesh box = MeshBuilder::Box({2, 2, 2});
  // Wholly on the kept side: the same triangles.
  const Mesh kept = MeshClip::Clip(box, {Vector3::up(), -5.0f}, ClipSide::Above);
  EXPECT_EQ(kept.triangleCount(), box.triangleCount());
  EXPECT_EQ(kept.positions, box.positions);
  // Wholly on the other side: nothing.
  EXPECT_TRUE(MeshClip::Clip(box, {Vector3::up(), 5.0f}, ClipSide::Above).empty());
  // The plane through the top face: that face already closes the cut.
  const Mesh flush = MeshClip::Clip(box, {Vector3::up(), 1.0f}, ClipSide::Below);
  EXPECT_EQ(flush.triangleCount(), box.triangleCount());
  ExpectClosedSolid(flush);
  // Keeping above the top face leaves only a sheet: the face, not a solid.
  EXPECT_LE(MeshClip::Clip(box, {Vector3::up(), 1.0f}, ClipSide::Above).triangleCount(), 2u);
  // Through a diagonal of the box: every cut passes through vertices.
  const Mesh diag = MeshClip::Clip(box, {Vector3(1, 1, 0), 0.0f}, ClipSide::Below);
  ExpectClosedSolid(diag);
  EXPECT_NEAR(test::SignedVolume(diag), 4.0, 1e-4);
}

TEST(MeshClip, MeshWithoutUvsAndBadInput) {
  Mesh plain = MeshBuilder::Cylinder(1.0f, 2.0f, 12);
  plain.uvs.clear();
  const Mesh cut = MeshClip::Clip(plain, {Vector3::up(), 0.0f}, ClipSide::Below);
  EXPECT_TRUE(cut.uvs.empty());
  ExpectClosedSolid(cut);

  engine::LogCapture log;
  EXPECT_TRUE(MeshClip::Clip(plain, {Vector3::zero(), 0.0f}, ClipSide::Below).empty());
  EXPECT_TRUE(MeshClip::Clip(plain, {Vector3::up(), NAN}, ClipSide::Below).empty());
  Mesh broken = plain;
  broken.indices.push_back(9999);
  EXPECT_TRUE(MeshClip::Clip(broken, {Vector3::up(), 0.0f}, ClipSide::Below).empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
}

}  // namespace
