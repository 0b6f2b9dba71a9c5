#pragma once
// The ball's linear drag: a value that grows from the top of the tower to
// the bottom, lowered while the ball falls without a contact so long falls
// speed up.

namespace ball {

// How far down the tower layer `index` lies, index / (layerCount - 1) clamped
// to [0, 1]. A tower of one layer or none (the home screen) reads 0.
float LayerProgress(int index, int layerCount);

// Drag at a point of the tower: from startDrag at the top to finalDrag at the bottom.
float LayerDrag(float startDrag, float finalDrag, float progress);

// The fall term: 0.1 right after a contact, 1.68 after 1.98 s of falling.
float FallReduction(float dropTime);

// Layer drag lowered by the fall term, never below 0.
float FallingDrag(float layerDrag, float dropTime);

}  // namespace ball
