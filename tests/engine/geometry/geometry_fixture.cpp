#include "geometry_fixture.h"

#include <cmath>
#include <map>
#include <tuple>

namespace test {
namespace {
using Key = std::tuple<long long, long long, long long>;
Key KeyOf(const engine::Vector3& p) {
  return {std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
}
}  // namespace

std::string WatertightFault(const engine::Mesh& m) {
  if (!m.IsValid()) return "invalid mesh";
  if (m.empty()) return "no triangles";
  std::map<std::pair<Key, Key>, int> directed;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      const Key a = KeyOf(m.positions[m.indices[t + k]]);
      const Key b = KeyOf(m.positions[m.indices[t + (k + 1) % 3]]);
      if (a == b) return "degenerate triangle " + std::to_string(t / 3);
      ++directed[{a, b}];
    }
  }
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    const int reverse = back == directed.end() ? 0 : back->second;
    if (count != reverse) {
      return "edge used " + std::to_string(count) + " times one way and " + std::to_string(reverse) + " the other";
    }
  }
  return "";
}

double SignedVolume(const engine::Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto& a = m.positions[m.indices[t]];
    const auto& b = m.positions[m.indices[t + 1]];
    const auto& c = m.positions[m.indices[t + 2]];
    v += engine::Vector3::Dot(a, engine::Vector3::Cross(b, c));
  }
  return v / 6.0;
}

int TrianglesAgainstNormals(const engine::Mesh& m) {
  int bad = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t i = m.indices[t], j = m.indices[t + 1], k = m.indices[t + 2];
    const auto face = engine::Vector3::Cross(m.positions[j] - m.positions[i], m.positions[k] - m.positions[i]);
    const auto n = m.normals[i] + m.normals[j] + m.normals[k];
    if (engine::Vector3::Dot(face, n) <= 0.0f) ++bad;
  }
  return bad;
}

}  // namespace test
