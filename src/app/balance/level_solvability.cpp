#include "app/balance/level_solvability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ball/drag_curve.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "profile/turn_sensitivity.h"
#include "round/ball_scene.h"
#include "tower/ring_geometry.h"
#include "tower/ring_segment.h"
#include "tower/tower_controller.h"

namespace ringfall::app {
namespace {

constexpr int kCells = 360;  // one-degree spots around the ring

enum class Spot { Gap, Safe, Deadly };

int Wrap(int a) { return ((a % kCells) + kCells) % kCells; }

bool Covers(const ShapeArc& arc, float angle) {
  return arc.span >= 360.0f || engine::Mathf::Repeat360(angle - arc.start) < arc.span;
}

// What the ball meets with its centre over `cell`: a gap when nothing lies
// under any part of it, deadly when any deadly segment does, else a plate.
// The ring is sampled every half degree.
std::array<Spot, kCells> Spots(const LayerShape& layer, float halfWidth) {
  constexpr int kSamples = 2 * kCells;
  std::array<bool, kSamples> covered{};
  std::array<bool, kSamples> deadly{};
  for (int s = 0; s < kSamples; ++s) {
    const float angle = 0.5f * static_cast<float>(s);
    for (const ShapeArc& arc : layer.arcs) {
      if (!Covers(arc, angle)) continue;
      covered[static_cast<size_t>(s)] = true;
      deadly[static_cast<size_t>(s)] = deadly[static_cast<size_t>(s)] || arc.deadly;
    }
  }
  const int reach = static_cast<int>(std::ceil(2.0f * halfWidth));
  std::array<Spot, kCells> out{};
  for (int c = 0; c < kCells; ++c) {
    bool any = false, bad = false;
    for (int d = -reach; d <= reach; ++d) {
      const size_t s = static_cast<size_t>(((2 * c + d) % kSamples + kSamples) % kSamples);
      any = any || covered[s];
      bad = bad || deadly[s];
    }
    out[static_cast<size_t>(c)] = bad ? Spot::Deadly : any ? Spot::Safe : Spot::Gap;
  }
  return out;
}

// For every cell, how many cells away the nearest marked one is, round the
// ring (kCells when none is marked).
std::array<int, kCells> DistanceTo(const std::array<bool, kCells>& marked) {
  std::array<int, kCells> out;
  out.fill(kCells);
  int last = -1;
  for (int i = 0; i < 2 * kCells; ++i) {  // twice round: the wrap is seen
    const int c = i % kCells;
    if (marked[static_cast<size_t>(c)]) last = i;
    if (last >= 0) out[static_cast<size_t>(c)] = std::min(out[static_cast<size_t>(c)], i - last);
  }
  last = -1;
  for (int i = 2 * kCells - 1; i >= 0; --i) {
    const int c = i % kCells;
    if (marked[static_cast<size_t>(c)]) last = i;
    if (last >= 0) out[static_cast<size_t>(c)] = std::min(out[static_cast<size_t>(c)], last - i);
  }
  return out;
}

int Cells(float degrees) { return std::clamp(static_cast<int>(std::floor(degrees)), 0, kCells / 2); }

// Steps the ball's height frame by frame as the game does: gravity, then
// the linear drag, lowered the longer the ball falls since its bounce.
struct Ball {
  const BallMotion& m;
  float y;
  float v;
  float dropTime = 0.0f;
  void Frame() {
    const float drag = ball::FallingDrag(m.drag, dropTime);
    const float dt = m.frameSeconds / static_cast<float>(std::max(1, m.substeps));
    for (int s = 0; s < std::max(1, m.substeps); ++s) {
      v += m.gravity * dt;
      v *= 1.0f / (1.0f + drag * dt);
      y += v * dt;
    }
    dropTime += m.frameSeconds;
  }
};

constexpr int kMaxFrames = 60 * 30;

}  // namespace

float TurnPerFrame(float rotateSpeed, float maxRotSpeed, float screenWidth) {
  if (screenWidth <= 0.0f) return 0.0f;
  return std::fabs(rotateSpeed) * std::max(0.0f, maxRotSpeed) / screenWidth;
}

float TurnDuringBounce(const BallMotion& m) {
  Ball b{m, 0.0f, m.bounceSpeed};  // y: height of the ball's lowest point above the plate's top
  int clear = 0;
  for (int f = 0; f < kMaxFrames; ++f) {
    b.Frame();
    if (b.y < 0.0f) break;
    if (b.y > m.clearance) ++clear;
  }
  return static_cast<float>(clear) * m.degreesPerFrame;
}

float TurnDuringFall(const BallMotion& m, float from, float to, float dropFromAbove) {
  const float rest = m.plateHalf + m.ballRadius;  // centre height over a plate's middle when touching it
  const float bounceAt = from + std::max(0.0f, dropFromAbove);
  Ball b{m, bounceAt + rest, m.bounceSpeed};
  const float leave = from - rest - m.clearance;  // below this the plate above is behind the ball
  const float reach = to + rest + m.clearance;    // below this the ball is at the next plate
  int clear = 0;
  for (int f = 0; f < kMaxFrames; ++f) {
    b.Frame();
    if (b.y <= reach) break;
    if (b.y < leave) ++clear;
  }
  return static_cast<float>(clear) * m.degreesPerFrame;
}

std::optional<Blockage> FindBlockedLayer(const std::vector<LayerShape>& tower, const BallMotion& motion,
                                         float startAngle) {
  if (tower.empty()) return Blockage{0, "the tower has no layers"};
  const float halfWidth = std::asin(std::min(1.0f, motion.ballRadius / motion.pathRadius)) * engine::Mathf::Rad2Deg;
  const int bounceCells = Cells(TurnDuringBounce(motion));

  // Spots the ball can land on (or fall through) on the current layer, and
  // whether it got there by falling through the layer above without a bounce.
  std::array<bool, kCells> landing{};
  std::array<bool, kCells> dropped{};
  landing[static_cast<size_t>(Wrap(static_cast<int>(std::lround(startAngle))))] = true;
  std::array<Spot, kCells> spots = Spots(tower[0], halfWidth);
  if (spots[static_cast<size_t>(Wrap(static_cast<int>(std::lround(startAngle))))] == Spot::Deadly) {
    return Blockage{0, "the ball starts over a deadly segment"};
  }
  for (size_t k = 0; k + 1 < tower.size(); ++k) {
    // Gaps the ball reaches: straight away, or by bouncing across plates
    // (each bounce carries it up to bounceCells further, to a plate or a gap).
    std::array<bool, kCells> seen{};
    std::array<bool, kCells> exitBounced{};
    std::array<bool, kCells> exitDropped{};
    for (int c = 0; c < kCells; ++c) {
      if (!landing[static_cast<size_t>(c)]) continue;
      if (spots[static_cast<size_t>(c)] == Spot::Gap) {
        (dropped[static_cast<size_t>(c)] ? exitDropped : exitBounced)[static_cast<size_t>(c)] = true;
      } else if (spots[static_cast<size_t>(c)] == Spot::Safe) {
        seen[static_cast<size_t>(c)] = true;
      }
    }
    for (bool grew = true; grew;) {
      grew = false;
      const std::array<int, kCells> dist = DistanceTo(seen);
      for (size_t c = 0; c < kCells; ++c) {
        if (dist[c] > bounceCells) continue;
        if (spots[c] == Spot::Gap) exitBounced[c] = true;
        if (spots[c] == Spot::Safe && !seen[c]) seen[c] = grew = true;
      }
    }
    const bool anyGap = std::find(spots.begin(), spots.end(), Spot::Gap) != spots.end();
    bool anyExit = false;
    for (int c = 0; c < kCells; ++c)
      anyExit = anyExit || exitBounced[static_cast<size_t>(c)] || exitDropped[static_cast<size_t>(c)];
    if (!anyExit) {
      return Blockage{static_cast<int>(k),
                      anyGap ? "no gap the ball can reach from where it lands" : "no gap as wide as the ball"};
    }

    // Where it can come down on the next layer, turning while it falls.
    const float from = tower[k].y;
    const float to = tower[k + 1].y;
    const float above = k > 0 ? tower[k - 1].y - from : from - to;
    const int afterBounce = Cells(TurnDuringFall(motion, from, to));
    const int afterDrop = Cells(TurnDuringFall(motion, from, to, above));
    const std::array<Spot, kCells> next = Spots(tower[k + 1], halfWidth);
    std::array<bool, kCells> nextLanding{};
    std::array<bool, kCells> nextDropped{};
    const std::array<int, kCells> fromBounce = DistanceTo(exitBounced);
    const std::array<int, kCells> fromDrop = DistanceTo(exitDropped);
    for (size_t c = 0; c < kCells; ++c) {
      if (next[c] == Spot::Deadly || (fromBounce[c] > afterBounce && fromDrop[c] > afterDrop)) continue;
      nextLanding[c] = true;
      nextDropped[c] = next[c] == Spot::Gap;
    }
    if (std::find(nextLanding.begin(), nextLanding.end(), true) == nextLanding.end()) {
      return Blockage{static_cast<int>(k + 1), "every spot the ball can reach on it from the gaps above is deadly"};
    }
    landing = nextLanding;
    dropped = nextDropped;
    spots = next;
  }
  return std::nullopt;
}

std::vector<LayerShape> ShapesOf(const ringfall::tower::TowerController& base) {
  std::vector<LayerShape> out;
  for (const auto& ref : base.platforms) {
    const engine::GameObject* layer = ref.get();
    if (!layer) continue;
    LayerShape shape;
    shape.y = layer->transform()->localPosition().y;
    const engine::Quaternion turn = layer->transform()->localRotation();
    const int n = layer->transform()->childCount();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* child = layer->transform()->GetChild(i)->gameObject();
      if (!child->activeSelf() || child->isDestroying()) continue;
      const auto* seg = child->GetComponent<ringfall::tower::RingSegment>();
      if (!seg) continue;
      // The segment's start, carried into the tower's frame by the layer's turn.
      const float a = seg->startAngle * engine::Mathf::Deg2Rad;
      const engine::Vector3 p = turn * engine::Vector3{std::cos(a), 0.0f, -std::sin(a)};
      const float start = engine::Mathf::Repeat360(std::atan2(-p.z, p.x) * engine::Mathf::Rad2Deg);
      shape.arcs.push_back({start, seg->span, child->CompareTag("Fail")});
    }
    out.push_back(std::move(shape));
  }
  return out;
}

BallMotion MotionFor(const ringfall::tower::TowerController& base, float screenWidth) {
  BallMotion m;
  m.gravity = ball::kGravity;
  m.drag = ball::kStartDrag;
  m.ballRadius = 0.5f * ball::kBallScale;
  m.plateHalf = 0.5f * ringfall::tower::kRingThickness;
  m.pathRadius = ringfall::tower::kBallPathRadius;
  // The slowest turn a player can set: a level must be passable at every setting.
  const float slowest = base.rotateSpeed * static_cast<float>(ringfall::profile::TurnSensitivity::kMinPercent) / 100.0f;
  m.degreesPerFrame = TurnPerFrame(slowest, base.maxRotSpeed, screenWidth);
  return m;
}

}  // namespace ringfall::app
