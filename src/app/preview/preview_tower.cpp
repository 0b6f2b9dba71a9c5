/*
 * Simulates a ball bouncing down a turning tower, with no drawing of its own. The constructor
 * scatters the motes and calls Generate, which builds the layers and puts the ball above the
 * first. Update then turns the tower from the pointer, and either counts down to a rebuild or
 * moves the ball; a contact over a gap moves target_ down one layer, and one over a solid segment
 * goes to Bounce. All random values come from the single state rng_, so adding, removing or
 * reordering a draw changes every later layout of the same seed.
 */
#include "app/preview/preview_tower.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace ringfall::app {
namespace {

using engine::Color;
using engine::Vector3;
using namespace preview;

constexpr float kGravity = -70.0f;
// With this gravity the launch speed is sqrt(2 * 70 * 8), about 33.5 units a second, so a full
// bounce lasts just under a second.
constexpr float kBounceHeight = 8.0f;
constexpr float kCameraAbove = 21.0f;

// splitmix32: every bit well mixed, unlike a bare LCG whose low bits repeat.
uint32_t Next(uint32_t& s) {
  uint32_t z = (s += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
// Both ends are reachable: 0 gives 0.0 and 0xFFFF gives exactly 1.0.
float Unit(uint32_t& s) { return static_cast<float>(Next(s) & 0xFFFF) / 65535.0f; }

float LayerTop(float y) { return y + kThickness * 0.5f; }

}  // namespace

// The clamp leaves at least three layers, so layers_[0] exists and is never the finish layer.
PreviewTower::PreviewTower(uint32_t seed, int lookIndex, int layerCount)
    : rng_(seed), lookIndex_(lookIndex), layerTarget_(std::clamp(layerCount, 3, 200)) {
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

// Also the restart path: a new call draws on from the current rng_, so a retry gets the same look
// (round_ unchanged) but a different layout.
void PreviewTower::Generate() {
  ++generation_;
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
    // An upper limit: layer 0 gets 0, layers 1 to 3 one, 4 to 7 two, 12 and below four. A draw
    // that hits a gap or an already deadly segment is dropped, not repeated.
    const int deadly = i == 0 ? 0 : std::min(4, 1 + i / 4);
    for (int k = 0; k < kSegments; ++k) layer.segments[k] = finish ? Segment::Finish : Segment::Safe;
    if (!finish) {
      // The modulo wraps a wide gap: gapAt 11 with width 2 opens segments 11 and 0.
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
  // Starts 4.8 above the resting height: 1.1 + 1.4 + 4.8 = 7.3 for the first layer at y 0.
  ballY_ = LayerTop(layers_[0].y) + kBallRadius + kBounceHeight * 0.6f;
  ballVy_ = 0;
  cameraY_ = ballY_ + kCameraAbove;
  restartIn_ = -1;
  Layer& first = layers_.front();
  // Same formula as SegmentUnderBall with the angle at 0, and must stay in step with it. An offset
  // of 45 gives 135 degrees, segment 4.
  const float local = engine::Mathf::Repeat360(180.0f - first.offset);
  first.segments[static_cast<int>(local / (360.0f / kSegments)) % kSegments] = Segment::Safe;
}

PreviewTower::Segment PreviewTower::SegmentUnderBall(int index) const {
  if (index < 0 || index >= static_cast<int>(layers_.size())) return Segment::Gap;
  const Layer& layer = layers_[static_cast<size_t>(index)];
  // A broken layer counts as open all round, whatever its segments still say.
  if (layer.breakTime >= 0) return Segment::Gap;
  // The ball sits at world angle 180 (nearest the camera); the layer is turned by its offset and the tower's angle.
  const float local = engine::Mathf::Repeat360(180.0f - layer.offset - angle_);
  // With offset 45 and angle 40 the local angle is 95, so segment 3. The modulo keeps the index in
  // the array should the angle round up to 360.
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

// Update calls this only over a non-gap segment of target_. Deadly and Finish set restartIn_,
// which stops the ball's motion until the rebuild. The play function must not be empty, as calling
// an empty std::function throws.
void PreviewTower::Bounce(const PlaySoundFn& play) {
  const Segment under = SegmentUnderBall(target_);
  const float top = LayerTop(layers_[static_cast<size_t>(target_)].y);
  if (under == Segment::Deadly) {
    play("death", 1.0f, 1.0f);
    Splash({0, top, kBallZ}, 24, 14.0f);
    restartIn_ = 1.2f;
    ballY_ = top + kBallRadius;
    ballVy_ = 0;
    return;
  }
  if (under == Segment::Finish) {
    play("win", 1.0f, 1.0f);
    Splash({0, top, kBallZ}, 40, 18.0f);
    restartIn_ = 1.6f;
    ballY_ = top + kBallRadius;
    ballVy_ = std::sqrt(-2.0f * kGravity * kBounceHeight);
    return;
  }
  // Snapping to the contact height discards the overshoot of the last step, so bounces do not sink
  // or lose height over time.
  ballY_ = top + kBallRadius;
  ballVy_ = std::sqrt(-2.0f * kGravity * kBounceHeight);
  squash_ = 1.0f;
  play("splash", 0.7f, 1.0f);
  Splash({0, top + 0.1f, kBallZ}, 10, 6.0f);
  const Layer& layer = layers_[static_cast<size_t>(target_)];
  // Drops the oldest first, which holds the list at 25 at most.
  if (splats_.size() > 24) splats_.erase(splats_.begin());
  // The angle is stored relative to the layer, so the mark stays on its segment as the tower
  // turns.
  splats_.push_back(Splat{target_, engine::Mathf::Repeat360(180.0f - layer.offset - angle_), 2.2f + Unit(rng_)});
}

void PreviewTower::Update(float dt, const PointerSample& p, float screenWidth, const PlaySoundFn& play) {
  // A long stall counts as at most 0.1 s, which bounds how far the ball and tower jump in one
  // step.
  dt = std::clamp(dt, 0.0f, 0.1f);
  clock_ += dt;
  // Drag turns the tower; a flick keeps it coasting.
  const float width = std::max(1.0f, screenWidth);
  if (p.pressed) {
    lastX_ = p.x;
    angleSpeed_ = 0;
    dragCount_ = 0;
  } else if (p.held) {
    // A drag across the full width turns 240 degrees; 100 pixels to the right on an 800 pixel
    // screen gives -30.
    const float turn = -(p.x - lastX_) / width * 240.0f;
    angle_ += turn;
    // Ring of the last four turn speeds in degrees a second; a zero dt stores 0 instead of
    // dividing by it.
    dragSamples_[dragCount_ % 4] = dt > 0 ? turn / dt : 0.0f;
    ++dragCount_;
    lastX_ = p.x;
  } else if (p.released && dragCount_ > 0) {
    float sum = 0;
    // Slots left from an earlier drag are not read: below four samples only the first n, written
    // in this drag, are averaged.
    const int n = std::min(dragCount_, 4);
    for (int i = 0; i < n; ++i) sum += dragSamples_[i];
    angleSpeed_ = sum / static_cast<float>(n);
  }
  if (!p.held) {
    angle_ += angleSpeed_ * dt;
    // Loses speed by a factor that depends on the step: 0.05 s keeps 80 percent.
    angleSpeed_ *= std::max(0.0f, 1.0f - 4.0f * dt);
  }

  // Negative means the ball is in play; zero or more is the wait after a death or a win, during
  // which the tower can still be turned.
  if (restartIn_ >= 0) {
    restartIn_ -= dt;
    if (restartIn_ < 0) {
      // The last layer is Finish all round, so turning it during the wait cannot change this
      // answer. It must be asked before Generate replaces the layers and target_.
      if (SegmentUnderBall(target_) == Segment::Finish) ++round_;
      Generate();
    }
  } else {
    ballVy_ += kGravity * dt;
    ballY_ += ballVy_ * dt;
    const float contact = LayerTop(layers_[static_cast<size_t>(target_)].y) + kBallRadius;
    // Only a falling ball can touch, so one just launched from this height is not caught again.
    if (ballVy_ < 0 && ballY_ <= contact) {
      if (SegmentUnderBall(target_) == Segment::Gap) {
        // Through the gap: the layer breaks and the next one is the floor.
        if (layers_[static_cast<size_t>(target_)].breakTime < 0) {
          layers_[static_cast<size_t>(target_)].breakTime = 0;
          // Pitch climbs in steps of 0.08 from 1.0 to 1.56 over eight layers, then starts over.
          play("pass", 0.8f, 1.0f + 0.08f * static_cast<float>(passed_ % 8));
          ++passed_;
        }
        target_ = std::min(target_ + 1, static_cast<int>(layers_.size()) - 1);
      } else {
        Bounce(play);
      }
    }
  }
  squash_ = std::max(0.0f, squash_ - dt * 6.0f);
  // The camera only descends within a round; bounces do not lift it, and Generate alone raises it
  // again.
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
    // Motes wrap inside a band 80 high, from 50 below to 30 above the camera, by at most one band
    // height each way per frame.
    if (m.position.y > cameraY_ + 30.0f) m.position.y -= 80.0f;
    if (m.position.y < cameraY_ - 50.0f) m.position.y += 80.0f;
  }
}

}  // namespace ringfall::app
