/*
 * Writes the texture name into the shared material, skipping null.
 */
#include "tower/texture_changer.h"

#include "engine/render/material.h"

namespace ringfall::tower {

void TextureChanger::Start() {
  if (mat) mat->textureName = texturte;
}

}  // namespace ringfall::tower
