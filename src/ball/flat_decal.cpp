/*
 * Replaces the decal's local rotation at Start, keeping its z angle as a y turn.
 */
#include "ball/flat_decal.h"

#include "engine/math/quaternion.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

void FlatDecal::Start() {
  const float turn = transform()->localRotation().eulerAngles().z;
  transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, turn, 0.0f));
}
