#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log_capture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/math/mathf.h"
#include "geometry_fixture.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::SectorSpec;
using engine::Vector3;

struct SectorCase {
  const char* name;
  SectorSpec outline;
  size_t triangles;
};

// Triangles: n arc steps; top and bottom 2n each (n for a pie), walls 2n each,
// two ends of 2 when the span is not whole.
TEST(RingSectorMesh, CountsClosureAndOrientation) {
  const SectorCase cases[] = {
      {"30 degrees, 1 step per 4", {1.0f, 3.0f, 0.5f, 0.0f, 30.0f, 0.25f}, 8 * 8 + 4},
      {"odd span rounds steps up", {1.5f, 4.0f, 1.0f, 45.0f, 10.0f, 0.25f}, 8 * 3 + 4},
      {"whole ring has no ends", {1.0f, 2.0f, 0.4f, 0.0f, 360.0f, 0.1f}, 8 * 36},
      {"pie slice", {0.0f, 2.0f, 0.4f, 90.0f, 90.0f, 0.1f}, 4 * 9 + 4},
      {"tiny span is one step", {1.0f, 2.0f, 0.4f, 0.0f, 0.5f, 0.1f}, 8 + 4},
      {"negative start angle", {1.0f, 2.0f, 0.4f, -60.0f, 120.0f, 0.2f}, 8 * 24 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh m = MeshBuilder::AnnularSector(c.outline);
    EXPECT_EQ(m.triangleCount(), c.triangles);
    EXPECT_EQ(test::WatertightFault(m), "");
    EXPECT_EQ(test::TrianglesAgainstNormals(m), 0);
    const SectorSpec& s = c.outline;
    const double exact = s.span / 360.0 * engine::Mathf::PI *
                         (s.outerRadius * s.outerRadius - s.innerRadius * s.innerRadius) * s.thickness;
    // The polygon lies inside the true arc, a little smaller.
    EXPECT_GT(test::SignedVolume(m), exact * 0.97);
    EXPECT_LE(test::SignedVolume(m), exact * 1.0001);
    EXPECT_NEAR(m.bounds.size().y, s.thickness, 1e-5f);
  }
}

TEST(RingSectorMesh, LiesWhereTheTowerTurnsIt) {
  // A sector from 90 to 120 degrees lies towards -z, as Euler(0, 90, 0) turns +x.
  const Mesh m = MeshBuilder::AnnularSector({1.0f, 3.0f, 0.5f, 90.0f, 30.0f, 1.0f});
  for (const Vector3& p : m.positions) {
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_GE(r, 1.0f - 1e-4f);
    EXPECT_LE(r, 3.0f + 1e-4f);
    float angle = std::atan2(-p.z, p.x) * engine::Mathf::Rad2Deg;
    EXPECT_GE(angle, 90.0f - 1e-3f);
    EXPECT_LE(angle, 120.0f + 1e-3f);
  }
  EXPECT_LT(m.bounds.max().z, 0.0f);
}

TEST(RingSectorMesh, RejectsBadSpecs) {
  const SectorSpec bad[] = {
      {3.0f, 1.0f, 0.5f, 0, 30, 0.25f},   {-1.0f, 1.0f, 0.5f, 0, 30, 0.25f},    {1.0f, 3.0f, 0.0f, 0, 30, 0.25f},
      {1.0f, 3.0f, 0.5f, 0, 0, 0.25f},    {1.0f, 3.0f, 0.5f, 0, 361, 0.25f},    {1.0f, 3.0f, 0.5f, 0, 30, 0.0f},
      {1.0f, 3.0f, 0.5f, NAN, 30, 0.25f}, {1.0f, INFINITY, 0.5f, 0, 30, 0.25f}, {1.0f, 3.0f, 0.5f, 0, 30, 1e9f},
  };
  engine::LogCapture log;
  for (const SectorSpec& s : bad) EXPECT_TRUE(MeshBuilder::AnnularSector(s).empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), static_cast<int>(std::size(bad)));
}

TEST(PrimitiveMeshes, SolidsAreClosedWithOutwardNormals) {
  struct Case {
    const char* name;
    Mesh mesh;
    size_t vertices, triangles;
    double volume, tolerance;
  };
  const float pi = engine::Mathf::PI;
  const Case cases[] = {
      {"cylinder", MeshBuilder::Cylinder(0.5f, 15.0f, 24), 2 * 25 + 2 * 26, 24 * 4, pi * 0.25 * 15, 0.02},
      {"sphere", MeshBuilder::Sphere(1.0f, 24, 12), 25 * 13, 24 * 2 * 11, 4.0 / 3.0 * pi, 0.05},
      {"box", MeshBuilder::Box({1, 2, 3}), 24, 12, 6.0, 1e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh.vertexCount(), c.vertices);
    EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
    EXPECT_EQ(test::WatertightFault(c.mesh), "");
    EXPECT_EQ(test::TrianglesAgainstNormals(c.mesh), 0);
    EXPECT_NEAR(test::SignedVolume(c.mesh), c.volume, c.volume * c.tolerance);
  }
  const Mesh cyl = MeshBuilder::Cylinder(0.5f, 15.0f, 24);
  EXPECT_NEAR(cyl.bounds.min().y, -7.5f, 1e-5f);
  EXPECT_NEAR(cyl.bounds.max().y, 7.5f, 1e-5f);
}

TEST(PrimitiveMeshes, QuadFacesTheCamera) {
  const Mesh q = MeshBuilder::Quad(2.0f, 1.0f);
  ASSERT_EQ(q.triangleCount(), 2u);
  EXPECT_EQ(test::TrianglesAgainstNormals(q), 0);
  EXPECT_EQ(q.normals[0], Vector3(0, 0, -1));
  EXPECT_EQ(q.bounds.size(), Vector3(2, 1, 0));
  EXPECT_NE(test::WatertightFault(q), "");  // an open sheet
}

TEST(PrimitiveMeshes, BadArgumentsGiveEmptyMeshes) {
  engine::LogCapture log;
  EXPECT_TRUE(MeshBuilder::Cylinder(0.5f, 1.0f, 2).empty());
  EXPECT_TRUE(MeshBuilder::Cylinder(-1.0f, 1.0f, 8).empty());
  EXPECT_TRUE(MeshBuilder::Sphere(1.0f, 2, 2).empty());
  EXPECT_TRUE(MeshBuilder::Quad(0.0f, 1.0f).empty());
  EXPECT_TRUE(MeshBuilder::Box({1, NAN, 1}).empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 5);
}

}  // namespace
