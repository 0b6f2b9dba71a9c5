#pragma once
// Whether a level's tower can be played down to the finish, judged from its
// geometry alone: on every layer the ball must be able to reach a gap as
// wide as itself from where it lands, and the spot it falls onto on the
// layer below must be reachable without touching a deadly segment, turning
// the tower no faster than its input allows and only while the ball is clear
// of the plates (turning a plate into the ball's side is a contact too).
// Smashing by a charged ball and revive shields are left out: the check
// asks for a way down without them.

#include <optional>
#include <string>
#include <vector>

namespace ringfall::tower {
class TowerController;
}  // namespace ringfall::tower

namespace ringfall::app {

// One segment of a layer, in the tower's frame (degrees about the axis).
struct ShapeArc {
  float start = 0.0f;
  float span = 0.0f;
  bool deadly = false;
};

struct LayerShape {
  float y = 0.0f;  // height of the layer in the tower's frame
  std::vector<ShapeArc> arcs;
};

// The ball and the input: the game's own values by default.
struct BallMotion {
  float gravity = -150.0f;
  float drag = 2.2f;          // layer drag at the top of the tower (the fastest fall)
  float bounceSpeed = 60.0f;  // the bounce's velocity kick
  float ballRadius = 0.908f;
  float plateHalf = 1.5f;   // half a plate's thickness
  float clearance = 0.4f;   // how far from a plate the ball must be to turn the tower
  float pathRadius = 8.0f;  // radius of the ball's path about the axis
  float frameSeconds = 1.0f / 60.0f;
  int substeps = 2;              // physics steps per frame
  float degreesPerFrame = 0.0f;  // the turn limit: most the tower turns in one frame
};

// Degrees of turn per frame the drag input allows: `maxRotSpeed` pixels of
// a screen `screenWidth` wide, at `rotateSpeed` degrees per width.
float TurnPerFrame(float rotateSpeed, float maxRotSpeed, float screenWidth);

// Degrees the tower can turn while the ball, bounced off a plate at height
// `from`, is clear of the plates until it reaches the layer at `to` (below);
// with `dropFromAbove` > 0 the ball did not bounce at `from` but fell
// through it from a bounce that far higher.
float TurnDuringFall(const BallMotion& m, float from, float to, float dropFromAbove = 0.0f);
// Degrees the tower can turn during one bounce, clear of the plate.
float TurnDuringBounce(const BallMotion& m);

struct Blockage {
  int layer = 0;  // index in the tower (0: the first layer)
  std::string reason;
};

// The first layer of `tower` (top down; the last one is the finish) the
// ball cannot pass, starting over the first layer at `startAngle`; nothing
// when the finish is reachable.
std::optional<Blockage> FindBlockedLayer(const std::vector<LayerShape>& tower, const BallMotion& motion,
                                         float startAngle);

// The layers of the built tower of `base` (platforms, active segments only).
std::vector<LayerShape> ShapesOf(const ringfall::tower::TowerController& base);
// The motion for the scene's tower: its input limits at `screenWidth` and the
// lowest turn sensitivity a player can set.
BallMotion MotionFor(const ringfall::tower::TowerController& base, float screenWidth);

}  // namespace ringfall::app
