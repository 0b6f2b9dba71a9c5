#pragma once
// The preview's little game: ring layers of safe, deadly and missing
// segments, a ball that bounces and drops through gaps, splashes, splats,
// breaking layers and a camera height that follows the ball down. Dragging
// turns the tower. Plain simulation; preview_scene.h shows it with engine
// objects. Its job is to exercise the renderer without the game.

#include <cstdint>
#include <vector>

#include <functional>
#include <string_view>
#include "app/preview/preview_look.h"
#include "engine/math/vector3.h"

namespace ringfall::app {

namespace preview {
inline constexpr int kSegments = 12;  // of 30 degrees each
inline constexpr float kSegmentDegrees = 360.0f / kSegments;
inline constexpr float kLayerGap = 15.0f;
inline constexpr float kInner = 3.4f;
inline constexpr float kOuter = 11.0f;
inline constexpr float kThickness = 2.2f;
inline constexpr float kPoleRadius = 3.0f;
inline constexpr float kBallRadius = 1.4f;
inline constexpr float kBallZ = -(kInner + kOuter) * 0.5f;  // in front of the pole, towards the camera
inline constexpr float kBreakSeconds = 0.9f;
}  // namespace preview

// The primary pointer this frame (the first touch or the left button), x in pixels.
struct PointerSample {
  bool pressed = false;
  bool held = false;
  bool released = false;
  float x = 0.0f;
};

// Plays a named sound at a volume and pitch.
using PlaySoundFn = std::function<void(std::string_view clip, float volume, float pitch)>;

class PreviewTower {
 public:
  enum class Segment : uint8_t { Gap, Safe, Deadly, Finish };

  struct Layer {
    float y = 0;
    float offset = 0;  // build turn, degrees
    Segment segments[preview::kSegments] = {};
    float breakTime = -1;  // >= 0: breaking apart, seconds since
  };
  struct Spark {
    engine::Vector3 position, velocity;
    float life = 0, maxLife = 1, size = 1;
    engine::Color color;
  };
  struct Splat {
    int layer;
    float localAngle;  // degrees on the layer, from its +z
    float size;
  };

  PreviewTower(uint32_t seed, int lookIndex, int layerCount = 14);

  void Update(float dt, const PointerSample& pointer, float screenWidth, const PlaySoundFn& play);

  // The segment under the ball on layer `layer` at the current turn.
  Segment SegmentUnderBall(int layer) const;

  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<Spark>& sparks() const { return sparks_; }
  const std::vector<Spark>& motes() const { return motes_; }
  const std::vector<Splat>& splats() const { return splats_; }
  const PreviewLook& look() const { return look_; }
  float towerAngle() const { return angle_; }
  float ballY() const { return ballY_; }
  float squash() const { return squash_; }
  float cameraY() const { return cameraY_; }
  float clock() const { return clock_; }
  int layersPassed() const { return passed_; }
  int round() const { return round_; }
  // Bumped when the tower is built anew (a new round).
  int generation() const { return generation_; }

 private:
  void Generate();
  void Bounce(const PlaySoundFn& play);
  void Splash(const engine::Vector3& at, int count, float speed);

  uint32_t rng_;
  int lookIndex_;
  int layerTarget_;
  PreviewLook look_;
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
  int generation_ = 0;
  float cameraY_ = 0;
  float clock_ = 0;
  float restartIn_ = -1;
};

}  // namespace ringfall::app
