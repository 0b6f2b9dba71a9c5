#include "engine/geometry/mesh_clip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

using Key = std::tuple<long long, long long, long long>;

// Welds positions that agree to about a micrometre, so seam duplicates and
// split points meet when the cut outline is chained.
Key KeyOf(const Vector3& p) {
  constexpr float q = 1e5f;
  return {std::llround(p.x * q), std::llround(p.y * q), std::llround(p.z * q)};
}

struct P2 {
  float x, y;
};

float Cross2(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<P2>& poly) {
  float a = 0.0f;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const P2 p = poly[i], q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

bool Same(P2 a, P2 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }

bool InTriangle(P2 p, P2 a, P2 b, P2 c) {
  return Cross2(a, b, p) > 1e-9f && Cross2(b, c, p) > 1e-9f && Cross2(c, a, p) > 1e-9f;
}

bool PointInPolygon(P2 p, const std::vector<P2>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Proper crossing of segments ab and cd (touching ends do not count).
bool SegmentsCross(P2 a, P2 b, P2 c, P2 d) {
  if (Same(a, c) || Same(a, d) || Same(b, c) || Same(b, d)) return false;
  const float d1 = Cross2(a, b, c), d2 = Cross2(a, b, d), d3 = Cross2(c, d, a), d4 = Cross2(c, d, b);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// A polygon as indices into the cap's point list.
using Loop = std::vector<uint32_t>;

// Joins a hole (clockwise) into its outline (counter-clockwise) through a
// bridge from the hole's rightmost point to the nearest outline point that
// can see it.
void Bridge(Loop& outer, const Loop& hole, const std::vector<P2>& pts, const std::vector<Loop>& all) {
  size_t m = 0;
  for (size_t i = 1; i < hole.size(); ++i) {
    if (pts[hole[i]].x > pts[hole[m]].x) m = i;
  }
  const P2 pm = pts[hole[m]];
  std::vector<size_t> order(outer.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto dist = [&](size_t i) {
    const P2 p = pts[outer[i]];
    return (p.x - pm.x) * (p.x - pm.x) + (p.y - pm.y) * (p.y - pm.y);
  };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist(a) < dist(b); });
  size_t best = order.front();
  for (size_t cand : order) {
    const P2 pc = pts[outer[cand]];
    bool blocked = false;
    for (const Loop* loop : {static_cast<const Loop*>(&outer), &hole}) {
      for (size_t i = 0; i < loop->size() && !blocked; ++i) {
        blocked = SegmentsCross(pm, pc, pts[(*loop)[i]], pts[(*loop)[(i + 1) % loop->size()]]);
      }
    }
    for (const Loop& other : all) {
      for (size_t i = 0; i < other.size() && !blocked; ++i) {
        blocked = SegmentsCross(pm, pc, pts[other[i]], pts[other[(i + 1) % other.size()]]);
      }
    }
    if (!blocked) {
      best = cand;
      break;
    }
  }
  Loop merged(outer.begin(), outer.begin() + static_cast<long>(best) + 1);
  for (size_t i = 0; i <= hole.size(); ++i) merged.push_back(hole[(m + i) % hole.size()]);
  merged.insert(merged.end(), outer.begin() + static_cast<long>(best), outer.end());
  outer = std::move(merged);
}

// How convex the corner a-b-c is: the sine of its turn, so collinear
// points (a straight cut across a flat face) score about zero.
float Turn(P2 a, P2 b, P2 c) {
  const float ab = std::hypot(b.x - a.x, b.y - a.y), bc = std::hypot(c.x - b.x, c.y - b.y);
  return ab * bc > 0.0f ? Cross2(a, b, c) / (ab * bc) : 0.0f;
}

// Ear clipping of a counter-clockwise polygon; appends triangles (indices
// into pts) to `out`. Straight-through points are never clipped as ears, so
// the cap has no slivers; they stay as vertices so the cap meets the sides.
void Triangulate(Loop poly, const std::vector<P2>& pts, std::vector<uint32_t>& out) {
  constexpr float kMinTurn = 1e-4f;
  while (poly.size() > 3) {
    const size_t n = poly.size();
    size_t pick = n, fallback = 0;
    float fallbackTurn = -INFINITY;
    for (size_t i = 0; i < n && pick == n; ++i) {
      const P2 a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
      const float turn = Turn(a, b, c);
      if (turn > fallbackTurn) {
        fallbackTurn = turn;
        fallback = i;
      }
      if (turn <= kMinTurn) continue;
      bool ear = true;
      for (uint32_t j : poly) {
        const P2 p = pts[j];
        if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
        if (InTriangle(p, a, b, c)) {
          ear = false;
          break;
        }
      }
      if (ear) pick = i;
    }
    // No clean ear (a degenerate remainder): take the most convex corner.
    if (pick == n) pick = fallback;
    const uint32_t ia = poly[(pick + n - 1) % n], ib = poly[pick], ic = poly[(pick + 1) % n];
    if (Cross2(pts[ia], pts[ib], pts[ic]) > 0.0f) out.insert(out.end(), {ia, ib, ic});
    poly.erase(poly.begin() + static_cast<long>(pick));
  }
  if (poly.size() == 3 && Cross2(pts[poly[0]], pts[poly[1]], pts[poly[2]]) > 0.0f) {
    out.insert(out.end(), {poly[0], poly[1], poly[2]});
  }
}

}  // namespace

Mesh MeshClip::Clip(const Mesh& in, const ClipPlane& plane, ClipSide keep, bool capHole) {
  RF_FAIL_COND_V_MSG(!in.IsValid(), Mesh{}, "mesh clip: invalid mesh");
  const float len = plane.normal.magnitude();
  RF_FAIL_COND_V_MSG(!std::isfinite(len) || len < 1e-6f || !std::isfinite(plane.distance), Mesh{},
                     "mesh clip: plane needs a finite non-zero normal");
  const Vector3 n = plane.normal / len;
  const float dist = plane.distance / len;
  const float sign = keep == ClipSide::Above ? 1.0f : -1.0f;
  const Vector3 capNormal = n * -sign;  // the cap looks into the removed half
  const bool hasN = !in.normals.empty(), hasUv = !in.uvs.empty();

  Mesh m;
  m.positions = in.positions;
  m.normals = in.normals;
  m.uvs = in.uvs;
  // e > 0: kept side; 0: on the plane.
  std::vector<float> e(in.positions.size());
  for (size_t i = 0; i < e.size(); ++i) {
    const float d = (Vector3::Dot(n, in.positions[i]) - dist) * sign;
    e[i] = std::fabs(d) < kOnPlane ? 0.0f : d;
  }
  std::vector<bool> onPlane(e.size());
  for (size_t i = 0; i < e.size(); ++i) onPlane[i] = e[i] == 0.0f;

  std::map<std::pair<uint32_t, uint32_t>, uint32_t> splits;
  auto split = [&](uint32_t i, uint32_t j) {
    const auto key = std::minmax(i, j);
    if (auto it = splits.find(key); it != splits.end()) return it->second;
    const uint32_t lo = key.first, hi = key.second;
    const float t = e[lo] / (e[lo] - e[hi]);
    Vector3 p = in.positions[lo] + (in.positions[hi] - in.positions[lo]) * t;
    p -= n * (Vector3::Dot(n, p) - dist);  // exactly on the plane
    m.positions.push_back(p);
    if (hasN) m.normals.push_back((in.normals[lo] + (in.normals[hi] - in.normals[lo]) * t).normalized());
    if (hasUv) m.uvs.push_back(in.uvs[lo] + (in.uvs[hi] - in.uvs[lo]) * t);
    onPlane.push_back(true);
    const auto idx = static_cast<uint32_t>(m.positions.size() - 1);
    splits.emplace(key, idx);
    return idx;
  };

  for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
    const uint32_t v[3] = {in.indices[t], in.indices[t + 1], in.indices[t + 2]};
    const float ev[3] = {e[v[0]], e[v[1]], e[v[2]]};
    const bool anyIn = ev[0] > 0 || ev[1] > 0 || ev[2] > 0;
    const bool anyOut = ev[0] < 0 || ev[1] < 0 || ev[2] < 0;
    if (!anyIn && !anyOut) {
      // Lies in the plane: it stays only where it already closes the cut.
      const Vector3 face = Vector3::Cross(in.positions[v[1]] - in.positions[v[0]],
                                          in.positions[v[2]] - in.positions[v[0]]);
      if (Vector3::Dot(face, capNormal) > 0.0f) m.indices.insert(m.indices.end(), {v[0], v[1], v[2]});
      continue;
    }
    if (!anyOut) {
      m.indices.insert(m.indices.end(), {v[0], v[1], v[2]});
      continue;
    }
    if (!anyIn) continue;
    uint32_t poly[4];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
      const int k1 = (k + 1) % 3;
      if (ev[k] >= 0) poly[count++] = v[k];
      if ((ev[k] > 0 && ev[k1] < 0) || (ev[k] < 0 && ev[k1] > 0)) poly[count++] = split(v[k], v[k1]);
    }
    for (int k = 1; k + 1 < count; ++k) m.indices.insert(m.indices.end(), {poly[0], poly[k], poly[k + 1]});
  }

  if (capHole && !m.indices.empty()) {
    // Directed edges in the plane; those without a partner running the other
    // way border the removed part, and the cap runs along them backwards.
    std::map<std::pair<Key, Key>, int> net;
    std::unordered_map<uint32_t, Key> keys;
    auto keyOf = [&](uint32_t i) {
      auto it = keys.find(i);
      if (it == keys.end()) it = keys.emplace(i, KeyOf(m.positions[i])).first;
      return it->second;
    };
    std::map<Key, Vector3> where;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      for (int k = 0; k < 3; ++k) {
        const uint32_t a = m.indices[t + k], b = m.indices[t + (k + 1) % 3];
        if (!onPlane[a] || !onPlane[b]) continue;
        const Key ka = keyOf(a), kb = keyOf(b);
        if (ka == kb) continue;
        where.emplace(ka, m.positions[a]);
        where.emplace(kb, m.positions[b]);
        if (ka < kb) {
          ++net[{ka, kb}];
        } else {
          --net[{kb, ka}];
        }
      }
    }
    std::multimap<Key, Key> next;  // cap edge start -> end
    for (const auto& [edge, c] : net) {
      for (int i = 0; i < std::abs(c); ++i) {
        if (c > 0) {
          next.emplace(edge.second, edge.first);
        } else {
          next.emplace(edge.first, edge.second);
        }
      }
    }
    // Plane coordinates with Cross(u, v) == capNormal.
    const Vector3 helper = std::fabs(capNormal.x) < 0.9f ? Vector3::right() : Vector3::up();
    const Vector3 u = Vector3::Cross(helper, capNormal).normalized();
    const Vector3 w = Vector3::Cross(capNormal, u);
    std::vector<P2> pts;
    std::vector<Vector3> pos3;
    std::vector<Loop> outers, holes;
    while (!next.empty()) {
      auto it = next.begin();
      const Key start = it->first;
      std::vector<Key> chain{start};
      Key at = it->second;
      next.erase(it);
      bool closed = false;
      for (size_t guard = 0; guard < 1000000; ++guard) {
        if (at == start) {
          closed = true;
          break;
        }
        chain.push_back(at);
        auto nx = next.find(at);
        if (nx == next.end()) break;
        at = nx->second;
        next.erase(nx);
      }
      if (!closed || chain.size() < 3) continue;  // an open outline (open mesh) gets no cap
      Loop loop;
      std::vector<P2> flat;
      for (const Key& k : chain) {
        const Vector3 p = where[k];
        loop.push_back(static_cast<uint32_t>(pts.size()));
        pts.push_back({Vector3::Dot(p, u), Vector3::Dot(p, w)});
        pos3.push_back(p);
        flat.push_back(pts.back());
      }
      const float area = SignedArea(flat);
      if (area > 0.0f) {
        outers.push_back(std::move(loop));
      } else if (area < 0.0f) {
        holes.push_back(std::move(loop));
      }
    }
    // Each hole joins the smallest outline around it.
    std::sort(holes.begin(), holes.end(), [&](const Loop& a, const Loop& b) {
      auto maxX = [&](const Loop& l) {
        float x = -INFINITY;
        for (uint32_t i : l) x = std::max(x, pts[i].x);
        return x;
      };
      return maxX(a) > maxX(b);
    });
    for (size_t h = 0; h < holes.size(); ++h) {
      Loop* host = nullptr;
      float hostArea = INFINITY;
      for (Loop& o : outers) {
        std::vector<P2> flat;
        for (uint32_t i : o) flat.push_back(pts[i]);
        const float a = SignedArea(flat);
        if (a < hostArea && PointInPolygon(pts[holes[h][0]], flat)) {
          host = &o;
          hostArea = a;
        }
      }
      if (!host) continue;  // a hole outside every outline: leave it open
      std::vector<Loop> others(holes.begin() + static_cast<long>(h) + 1, holes.end());
      Bridge(*host, holes[h], pts, others);
    }
    std::vector<uint32_t> tris;
    for (const Loop& o : outers) Triangulate(o, pts, tris);
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      m.positions.push_back(pos3[i]);
      if (hasN) m.normals.push_back(capNormal);
      if (hasUv) m.uvs.push_back({pts[i].x, pts[i].y});
    }
    for (uint32_t i : tris) m.indices.push_back(base + i);
  }

  // Drop the vertices no triangle uses any more.
  std::vector<uint32_t> remap(m.positions.size(), UINT32_MAX);
  Mesh out;
  for (uint32_t& i : m.indices) {
    if (remap[i] == UINT32_MAX) {
      remap[i] = static_cast<uint32_t>(out.positions.size());
      out.positions.push_back(m.positions[i]);
      if (hasN) out.normals.push_back(m.normals[i]);
      if (hasUv) out.uvs.push_back(m.uvs[i]);
    }
    out.indices.push_back(remap[i]);
  }
  out.RecalculateBounds();
  return out;
}

}  // namespace engine
