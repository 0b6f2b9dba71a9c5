#pragma once
// A self-contained tower scene for the window until the game scene drives
// it: ring layers of safe, deadly and missing segments round a pole, a ball
// that bounces and drops through gaps, splashes, splats, breaking layers and
// a camera that follows the ball down. Dragging turns the tower. Its only
// job is to exercise and show the renderer; the game's rules live elsewhere.

#include <cstdint>
#include <vector>

#include "app/audio/audio_output.h"
#include "app/input/touch_input.h"
#include "app/preview/preview_look.h"
#include "app/render/frame_desc.h"
#include "app/render/mesh_data.h"

namespace app {

class PreviewTower {
 public:
  static constexpr int kSegments = 12;  // of 30 degrees each
  enum class Segment : uint8_t { Gap, Safe, Deadly, Finish };

  PreviewTower(uint32_t seed, int lookIndex, int layerCount = 14);

  void Update(float dt, const TouchInput& input, float screenWidth, AudioOutput& audio);
  void Build(FrameDesc& frame, TextureId splatTexture) const;

  int layersPassed() const { return passed_; }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int round() const { return round_; }
  float towerAngle() const { return angle_; }
  const PreviewLook& look() const { return look_; }

  // The segment under the ball on layer `layer` at the current turn.
  Segment SegmentUnderBall(int layer) const;

 private:
  struct Layer {
    float y = 0;
    float offset = 0;  // build turn, degrees
    Segment segments[kSegments] = {};
    float breakTime = -1;  // >= 0: breaking apart, seconds since
  };
  struct Spark {
    engine::Vector3 position, velocity;
    float life = 0, maxLife = 1, size = 1;
    engine::Color color;
  };
  struct Splat {
    int layer;
    float localAngle;
    float size;
  };

  void Generate();
  void Bounce(AudioOutput& audio);
  void Splash(const engine::Vector3& at, int count, float speed);

  uint32_t seed_;
  uint32_t rng_;
  int lookIndex_;
  int layerTarget_;
  PreviewLook look_;
  MeshData segmentMesh_, finishMesh_, poleMesh_, ballMesh_, splatMesh_;
  std::vector<Layer> layers_;
  std::vector<Spark> sparks_;
  std::vector<Spark> motes_;  // slow background sparkles
  std::vector<Splat> splats_;
  float angle_ = 0, angleSpeed_ = 0, lastX_ = 0;
  float dragSamples_[4] = {};
  int dragCount_ = 0;
  float ballY_ = 0, ballVy_ = 0, squash_ = 0;
  int target_ = 0;  // the layer the ball falls towards
  int passed_ = 0;
  int round_ = 0;
  float cameraY_ = 0;
  float clock_ = 0;
  float restartIn_ = -1;
};

}  // namespace app
