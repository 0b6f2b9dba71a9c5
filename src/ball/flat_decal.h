#pragma once
// FlatDecal: keeps a landing's paint flat on its segment. The landing turns
// the decal about its z axis by a random angle, which would tilt a mark that
// lies in the segment's plane; at its start the decal takes that angle as a
// turn about the segment's up axis instead.

#include "engine/scene/component.h"

class FlatDecal final : public engine::Cloneable<FlatDecal> {
 public:
  void Start() override;
};
