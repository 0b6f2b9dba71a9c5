// The pole clipper on its own: one cut on the first frame after SetPlane,
// on the object's own copy of the mesh, with the cut face closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/geometry/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tower/mesh_clip_functions.h"
#include "tower_fixture.h"

namespace towertest {
namespace {

// These tests cut a standing cylinder with a plane and inspect the mesh that the object's renderer
// holds afterwards. Each one builds a pole, adds the clipper, sets a plane in world space and runs
// a frame, because the cut happens in the frame and not in SetPlane. The handle kept by the
// fixture is the uncut mesh of the latest pole, used to tell whether a renderer still shares it.
class MeshClipTest : public TowerTest {
 protected:
  // A closed cylinder of radius 2 and height 10 standing on y = 0 at `at`.
  engine::GameObject* Pole(const engine::Vector3& at, bool withUvs = true) {
    engine::Mesh m = engine::MeshBuilder::Cylinder(2.0f, 10.0f, 16);
    // Half the height, so that the cylinder runs from y = 0 to 10 instead of from -5 to 5.
    for (engine::Vector3& p : m.positions) p.y += 5.0f;
    if (!withUvs) m.uvs.clear();
    // The bounds must follow the positions moved above.
    m.RecalculateBounds();
    shared_ = engine::SharedMesh::Create(std::move(m), "pole");
    engine::GameObject* go = engine::GameObject::Create("pole");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::MeshRenderer>(shared_, engine::Material::Create("m"));
    return go;
  }
  static const engine::Mesh& MeshOf(engine::GameObject* go) {
    return go->GetComponent<engine::MeshRenderer>()->mesh()->mesh();
  }
  static float MinY(const engine::Mesh& m) {
    float lo = 1e9f;
    // Goes through the indices, so a leftover vertex that no triangle uses cannot count as the
    // lowest point.
    for (size_t t = 0; t < m.indices.size(); ++t) lo = std::min(lo, m.positions[m.indices[t]].y);
    return lo;
  }
  // Replaced by every Pole call; a test with two poles must save the first handle if it needs it.
  engine::MeshHandle shared_;
};

TEST_F(MeshClipTest, CutsOnceOnTheNextFrameAndClosesTheCut) {
  engine::GameObject* go = Pole({0, -20, 0});
  engine::GameObject* marker = engine::GameObject::Create("Plane");
  auto* clip = go->AddComponent<ringfall::tower::MeshClipFunctions>();
  // The pole's foot is at world -20, so the plane at -16 meets it at local height -16 + 20 = 4.
  clip->SetPlane(-16.0f, engine::Quaternion::identity());
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->mesh(), shared_);  // nothing before the frame
  Frames(1);
  EXPECT_EQ(clip->cuts, 1);
  EXPECT_FALSE(clip->_CutPlane);
  const engine::Mesh& m = MeshOf(go);
  EXPECT_TRUE(m.IsValid());
  EXPECT_NEAR(MinY(m), 4.0f, 1e-4f);
  // Vertices added by the cut need a normal and a texture coordinate too, or the arrays no longer
  // line up.
  EXPECT_EQ(m.normals.size(), m.positions.size());
  EXPECT_EQ(m.uvs.size(), m.positions.size());
  EXPECT_EQ(shared_->mesh().triangleCount(), engine::MeshBuilder::Cylinder(2.0f, 10.0f, 16).triangleCount())
      << "the shared mesh is not touched";
  // The scene's "Plane" object marks the cut.
  EXPECT_FLOAT_EQ(marker->transform()->position().y, -16.0f);
  // Closed: every edge of the cut mesh is shared by exactly two triangles.
  std::map<std::pair<int, int>, int> edges;
  // Vertices at one place may be stored several times with different normals. Rounding to 1/10000
  // gives them one key, so triangles that meet there count as joined.
  auto key = [&m](uint32_t i) {
    const engine::Vector3& p = m.positions[i];
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::tuple<long, long, long>, int> ids;
  // emplace keeps the number of a known position; a new one gets the next free number.
  auto id = [&](uint32_t i) { return ids.emplace(key(i), static_cast<int>(ids.size())).first->second; };
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      int a = id(m.indices[t + e]), b = id(m.indices[t + (e + 1) % 3]);
      // The smaller id goes first, so both directions of an edge share one entry. Edges whose ends
      // fall on one point are skipped.
      if (a != b) ++edges[{std::min(a, b), std::max(a, b)}];
    }
  }
  // A count of 1 would be an open border, such as a missing cap.
  for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
  // Later frames must not cut again, as the plane was used up.
  Frames(3);
  EXPECT_EQ(clip->cuts, 1);
}

TEST_F(MeshClipTest, MeshWhollyAboveOrBelowIsLeftAsItIs) {
  engine::GameObject* above = Pole({0, 0, 0});
  above->AddComponent<ringfall::tower::MeshClipFunctions>()->SetPlane(-5.0f, engine::Quaternion::identity());
  engine::GameObject* below = Pole({10, 0, 0});
  const engine::MeshHandle belowMesh = below->GetComponent<engine::MeshRenderer>()->mesh();
  // The plane is above the pole's top at 10, so nothing would remain; the renderer is expected to
  // keep its mesh, not get an empty one.
  below->AddComponent<ringfall::tower::MeshClipFunctions>()->SetPlane(15.0f, engine::Quaternion::identity());
  Frames(1);
  // shared_ now belongs to the second pole, but both were built with the same shape, so the counts
  // compare.
  EXPECT_EQ(MeshOf(above).triangleCount(), shared_->mesh().triangleCount());
  EXPECT_NEAR(MinY(MeshOf(above)), 0.0f, 1e-5f);
  EXPECT_EQ(below->GetComponent<engine::MeshRenderer>()->mesh(), belowMesh);
}

TEST_F(MeshClipTest, WorksWithoutTextureCoordinatesAndOnTurnedObjects) {
  engine::GameObject* go = Pole({0, 100, 0}, false);
  go->transform()->SetRotation(engine::Quaternion::Euler(0, 73, 0));
  go->transform()->SetLocalScale({1, 2, 1});  // 20 tall
  go->AddComponent<ringfall::tower::MeshClipFunctions>()->SetPlane(105.0f, engine::Quaternion::identity());
  Frames(1);
  const engine::Mesh& m = MeshOf(go);
  EXPECT_TRUE(m.uvs.empty());
  EXPECT_TRUE(m.IsValid());
  EXPECT_NEAR(MinY(m), 2.5f, 1e-4f);  // world 105 is local 2.5 at scale 2

  // A tilted plane: the part on its upper side stays.
  engine::GameObject* tilted = Pole({0, 0, 0});
  // A quarter turn about z lays the plane's normal along the x axis, so the cut runs lengthwise
  // through the pole's middle.
  tilted->AddComponent<ringfall::tower::MeshClipFunctions>()->SetPlane(0.0f, engine::Quaternion::Euler(0, 0, 90));
  Frames(1);
  const engine::Vector3 n = engine::Quaternion::Euler(0, 0, 90) * engine::Vector3::up();
  ASSERT_NEAR(std::fabs(n.x), 1.0f, 1e-5f);
  float lo = 1e9f, hi = -1e9f;
  for (uint32_t i : MeshOf(tilted).indices) {
    // This pole is at the origin, unturned and unscaled, so local positions can be measured
    // against the world normal. The kept half reaches from 0 at the plane to the radius, 2.
    const float d = engine::Vector3::Dot(n, MeshOf(tilted).positions[i]);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  EXPECT_NEAR(lo, 0.0f, 1e-4f);
  EXPECT_NEAR(hi, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace towertest
