#include "app/preview/preview_tower.h"

#include <algorithm>
#include <cmath>

#include "app/render/mesh_factory.h"
#include "engine/math/mathf.h"

namespace app {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

constexpr float kLayerGap = 15.0f;
constexpr float kInner = 3.4f;
constexpr float kOuter = 11.0f;
constexpr float kThickness = 2.2f;
constexpr float kPoleRadius = 3.0f;
constexpr float kBallRadius = 1.4f;
constexpr float kBallZ = -(kInner + kOuter) * 0.5f;  // in front of the pole, towards the camera
constexpr float kGravity = -70.0f;
constexpr float kBounceHeight = 8.0f;
constexpr float kCameraAbove = 21.0f;
constexpr float kBreakSeconds = 0.9f;

// splitmix32: every bit well mixed, unlike a bare LCG whose low bits repeat.
uint32_t Next(uint32_t& s) {
  uint32_t z = (s += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
float Unit(uint32_t& s) { return static_cast<float>(Next(s) & 0xFFFF) / 65535.0f; }

Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float LayerTop(float y) { return y + kThickness * 0.5f; }

}  // namespace

PreviewTower::PreviewTower(uint32_t seed, int lookIndex, int layerCount)
    : seed_(seed), rng_(seed), lookIndex_(lookIndex), layerTarget_(std::clamp(layerCount, 3, 200)) {
  RingSectorShape shape;
  shape.innerRadius = kInner;
  shape.outerRadius = kOuter;
  shape.height = kThickness;
  shape.spanDegrees = 360.0f / kSegments;
  shape.bevel = 0.35f;
  segmentMesh_ = MakeRingSector(shape);
  shape.spanDegrees = 360.0f;
  finishMesh_ = MakeRingSector(shape);
  poleMesh_ = MakeCylinder(kPoleRadius, 1.0f, 40);
  ballMesh_ = MakeSphere(kBallRadius, 32, 20);
  splatMesh_ = MakeQuad();
  for (int i = 0; i < 28; ++i) {
    Spark m;
    m.position = {(Unit(rng_) - 0.5f) * 90.0f, (Unit(rng_) - 0.5f) * 80.0f, 30.0f + Unit(rng_) * 40.0f};
    m.velocity = {0, 1.0f + Unit(rng_) * 2.0f, 0};
    m.size = 0.5f + Unit(rng_) * 1.2f;
    m.life = m.maxLife = 1.0f;
    motes_.push_back(m);
  }
  Generate();
}

void PreviewTower::Generate() {
  look_ = PreviewLookFor(lookIndex_ + round_);
  layers_.clear();
  splats_.clear();
  for (int i = 0; i < layerTarget_; ++i) {
    Layer layer;
    layer.y = -kLayerGap * static_cast<float>(i);
    // Half a segment off the grid, so the ball rests mid-segment rather than on a seam.
    layer.offset = (static_cast<float>(Next(rng_) % kSegments) + 0.5f) * (360.0f / kSegments);
    const bool finish = i == layerTarget_ - 1;
    // Each layer has one or two gaps and, below the first, a few deadly parts.
    const int gapAt = static_cast<int>(Next(rng_) % kSegments);
    const int gapWidth = 1 + static_cast<int>(Next(rng_) % 2);
    const int deadly = i == 0 ? 0 : std::min(4, 1 + i / 4);
    for (int k = 0; k < kSegments; ++k) layer.segments[k] = finish ? Segment::Finish : Segment::Safe;
    if (!finish) {
      for (int k = 0; k < gapWidth; ++k) layer.segments[(gapAt + k) % kSegments] = Segment::Gap;
      for (int d = 0; d < deadly; ++d) {
        const int at = static_cast<int>(Next(rng_) % kSegments);
        if (layer.segments[at] == Segment::Safe) layer.segments[at] = Segment::Deadly;
      }
    }
    layers_.push_back(layer);
  }
  // The ball starts on the first layer, the segment under it made safe.
  angle_ = 0;
  angleSpeed_ = 0;
  target_ = 0;
  passed_ = 0;
  ballY_ = LayerTop(layers_[0].y) + kBallRadius + kBounceHeight * 0.6f;
  ballVy_ = 0;
  cameraY_ = ballY_ + kCameraAbove;
  restartIn_ = -1;
  Layer& first = layers_.front();
  const float local = engine::Mathf::Repeat360(180.0f - first.offset);
  first.segments[static_cast<int>(local / (360.0f / kSegments)) % kSegments] = Segment::Safe;
}

PreviewTower::Segment PreviewTower::SegmentUnderBall(int index) const {
  if (index < 0 || index >= static_cast<int>(layers_.size())) return Segment::Gap;
  const Layer& layer = layers_[static_cast<size_t>(index)];
  if (layer.breakTime >= 0) return Segment::Gap;
  // The ball sits at world angle 180 (nearest the camera); the layer is turned by its offset and the tower's angle.
  const float local = engine::Mathf::Repeat360(180.0f - layer.offset - angle_);
  const int k = static_cast<int>(local / (360.0f / kSegments)) % kSegments;
  return layer.segments[k];
}

void PreviewTower::Splash(const Vector3& at, int count, float speed) {
  for (int i = 0; i < count; ++i) {
    const float a = Unit(rng_) * engine::Mathf::PI * 2.0f;
    Spark s;
    s.position = at;
    s.velocity = {std::cos(a) * speed * (0.4f + Unit(rng_)), speed * (0.6f + Unit(rng_)), std::sin(a) * speed * 0.6f};
    s.maxLife = s.life = 0.35f + Unit(rng_) * 0.3f;
    s.size = 0.5f + Unit(rng_) * 0.6f;
    s.color = look_.ball;
    sparks_.push_back(s);
  }
}

void PreviewTower::Bounce(AudioOutput& audio) {
  const Segment under = SegmentUnderBall(target_);
  const float top = LayerTop(layers_[static_cast<size_t>(target_)].y);
  if (under == Segment::Deadly) {
    audio.Play("death");
    Splash({0, top, kBallZ}, 24, 14.0f);
    restartIn_ = 1.2f;
    ballY_ = top + kBallRadius;
    ballVy_ = 0;
    return;
  }
  if (under == Segment::Finish) {
    audio.Play("win");
    Splash({0, top, kBallZ}, 40, 18.0f);
    restartIn_ = 1.6f;
    ballY_ = top + kBallRadius;
    ballVy_ = std::sqrt(-2.0f * kGravity * kBounceHeight);
    return;
  }
  ballY_ = top + kBallRadius;
  ballVy_ = std::sqrt(-2.0f * kGravity * kBounceHeight);
  squash_ = 1.0f;
  audio.Play("splash", 0.7f);
  Splash({0, top + 0.1f, kBallZ}, 10, 6.0f);
  const Layer& layer = layers_[static_cast<size_t>(target_)];
  if (splats_.size() > 24) splats_.erase(splats_.begin());
  splats_.push_back(Splat{target_, engine::Mathf::Repeat360(180.0f - layer.offset - angle_), 2.2f + Unit(rng_)});
}

void PreviewTower::Update(float dt, const TouchInput& input, float screenWidth, AudioOutput& audio) {
  dt = std::clamp(dt, 0.0f, 0.1f);
  clock_ += dt;
  // Drag turns the tower; a flick keeps it coasting.
  const PointerState p = input.pointer();
  const float width = std::max(1.0f, screenWidth);
  if (p.pressed) {
    lastX_ = p.position.x;
    angleSpeed_ = 0;
    dragCount_ = 0;
  } else if (p.held) {
    const float turn = -(p.position.x - lastX_) / width * 240.0f;
    angle_ += turn;
    dragSamples_[dragCount_ % 4] = dt > 0 ? turn / dt : 0.0f;
    ++dragCount_;
    lastX_ = p.position.x;
  } else if (p.released && dragCount_ > 0) {
    float sum = 0;
    const int n = std::min(dragCount_, 4);
    for (int i = 0; i < n; ++i) sum += dragSamples_[i];
    angleSpeed_ = sum / static_cast<float>(n);
  }
  if (!p.held) {
    angle_ += angleSpeed_ * dt;
    angleSpeed_ *= std::max(0.0f, 1.0f - 4.0f * dt);
  }

  if (restartIn_ >= 0) {
    restartIn_ -= dt;
    if (restartIn_ < 0) {
      if (SegmentUnderBall(target_) == Segment::Finish) ++round_;
      Generate();
    }
  } else {
    ballVy_ += kGravity * dt;
    ballY_ += ballVy_ * dt;
    const float contact = LayerTop(layers_[static_cast<size_t>(target_)].y) + kBallRadius;
    if (ballVy_ < 0 && ballY_ <= contact) {
      if (SegmentUnderBall(target_) == Segment::Gap) {
        // Through the gap: the layer breaks and the next one is the floor.
        if (layers_[static_cast<size_t>(target_)].breakTime < 0) {
          layers_[static_cast<size_t>(target_)].breakTime = 0;
          audio.Play("pass", 0.8f, 1.0f + 0.08f * static_cast<float>(passed_ % 8));
          ++passed_;
        }
        target_ = std::min(target_ + 1, static_cast<int>(layers_.size()) - 1);
      } else {
        Bounce(audio);
      }
    }
  }
  squash_ = std::max(0.0f, squash_ - dt * 6.0f);
  cameraY_ = std::min(cameraY_, ballY_ + kCameraAbove);

  for (Layer& layer : layers_) {
    if (layer.breakTime >= 0) layer.breakTime += dt;
  }
  for (Spark& s : sparks_) {
    s.velocity.y += kGravity * 0.5f * dt;
    s.position += s.velocity * dt;
    s.life -= dt;
  }
  sparks_.erase(std::remove_if(sparks_.begin(), sparks_.end(), [](const Spark& s) { return s.life <= 0; }),
                sparks_.end());
  for (Spark& m : motes_) {
    m.position.y += m.velocity.y * dt;
    if (m.position.y > cameraY_ + 30.0f) m.position.y -= 80.0f;
    if (m.position.y < cameraY_ - 50.0f) m.position.y += 80.0f;
  }
}

void PreviewTower::Build(FrameDesc& frame, TextureId splatTexture) const {
  frame.background.top = look_.backgroundTop;
  frame.background.bottom = look_.backgroundBottom;
  frame.background.fogStart = 45.0f;
  frame.background.fogEnd = 120.0f;
  frame.light.direction = Vector3(0.25f, -1.0f, 0.35f);
  frame.light.ambient = Darker(look_.ambient, 0.7f);
  frame.camera.position = {0, cameraY_, -50.0f};
  frame.camera.rotation = Quaternion::Euler(26.0f, 0, 0);
  frame.camera.fieldOfView = 55.0f;
  frame.camera.nearClip = 1.0f;
  frame.camera.farClip = 400.0f;

  const float towerTop = layers_.front().y + 4.0f * kLayerGap;  // runs up out of view
  const float towerBottom = layers_.back().y - kThickness;
  DrawItem3D pole;
  pole.mesh = &poleMesh_;
  pole.material.color = look_.pole;
  pole.material.shininess = 40.0f;
  pole.model = Mat4::TRS({0, (towerTop + towerBottom) * 0.5f, 0}, Quaternion::Euler(0, angle_, 0),
                         {1, towerTop - towerBottom, 1});
  frame.items.push_back(pole);

  const float seg = 360.0f / kSegments;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& layer = layers_[i];
    if (layer.y > cameraY_ + 20.0f || layer.y < cameraY_ - 120.0f) continue;  // far out of view
    const float t = layer.breakTime;
    if (t > kBreakSeconds) continue;
    const Quaternion turn = Quaternion::Euler(0, layer.offset + angle_, 0);
    for (int k = 0; k < kSegments; ++k) {
      const Segment s = layer.segments[k];
      if (s == Segment::Gap) continue;
      DrawItem3D item;
      item.mesh = s == Segment::Finish ? &finishMesh_ : &segmentMesh_;
      const Color base = s == Segment::Safe ? look_.safe : (s == Segment::Deadly ? look_.deadly : look_.finish);
      item.material.color = base;
      item.material.transparent = look_.glass && s == Segment::Safe;
      if (item.material.transparent) {
        item.material.shininess = 90.0f;
        item.material.specular = 0.9f;
      }
      if (s == Segment::Deadly) item.material.shininess = 60.0f;
      Vector3 offset;
      Quaternion spin = Quaternion::identity();
      if (t >= 0) {
        // Breaking apart: pieces fly outwards, tumble, fall and fade.
        const float a = (k + 0.5f) * seg + layer.offset + angle_;
        const Vector3 out{std::sin(a * engine::Mathf::Deg2Rad), 0, std::cos(a * engine::Mathf::Deg2Rad)};
        offset = out * (t * 22.0f) + Vector3(0, 8.0f * t + 0.5f * kGravity * t * t, 0);
        spin = Quaternion::AngleAxis(t * 160.0f * ((k % 2) ? 1.0f : -1.0f), Vector3::Cross(out, Vector3::up()));
        item.material.transparent = true;
        item.material.color.a *= 1.0f - t / kBreakSeconds;
      }
      const Quaternion localTurn = Quaternion::Euler(0, k * seg, 0);
      item.model = Mat4::Translation(offset) * Mat4::Translation({0, layer.y, 0}) * Mat4::Rotation(spin) *
                   Mat4::Rotation(turn * localTurn);
      frame.items.push_back(item);
      if (s == Segment::Finish) break;  // one full ring
    }
  }

  for (const Splat& s : splats_) {
    const Layer& layer = layers_[static_cast<size_t>(s.layer)];
    if (layer.breakTime >= 0) continue;
    DrawItem3D splat;
    splat.mesh = &splatMesh_;
    splat.material.color = Darker(look_.ball, 0.85f);
    splat.material.color.a = 0.9f;
    splat.material.texture = splatTexture;
    splat.material.transparent = true;
    splat.material.specular = 0.1f;
    // Flat on the layer's top where the ball hit, turning with the layer.
    const Quaternion turn = Quaternion::Euler(0, layer.offset + angle_ + s.localAngle, 0);
    splat.model = Mat4::Translation({0, LayerTop(layer.y) + 0.04f, 0}) * Mat4::Rotation(turn) *
                  Mat4::TRS({0, 0, std::fabs(kBallZ)}, Quaternion::Euler(90, 0, 0), {s.size, s.size, 1});
    frame.items.push_back(splat);
  }

  DrawItem3D ball;
  ball.mesh = &ballMesh_;
  ball.material.color = look_.ball;
  ball.material.shininess = 60.0f;
  ball.material.specular = 0.6f;
  const float sq = squash_ * 0.25f;
  ball.model = Mat4::TRS({0, ballY_ - sq * kBallRadius, kBallZ}, Quaternion::identity(), {1 + sq, 1 - sq, 1 + sq});
  frame.items.push_back(ball);

  for (const Spark& s : sparks_) {
    const float k = s.life / s.maxLife;
    frame.particles.push_back(Particle3D{s.position, s.size * (0.4f + 0.6f * k), Color(s.color.r, s.color.g, s.color.b, k), 0});
  }
  for (const Spark& m : motes_) {
    const float twinkle = 0.25f + 0.2f * std::sin(clock_ * 2.0f + m.position.x);
    frame.particles.push_back(Particle3D{m.position, m.size, Color(1, 1, 1, twinkle), 0});
  }
}

}  // namespace app
