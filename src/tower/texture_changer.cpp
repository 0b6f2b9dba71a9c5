/*
 * Sets a texture name on a shared material at start, so other users of that material see it too; a
 * null material is skipped.
 */
#include "tower/texture_changer.h"

#include "engine/render/material.h"

void TextureChanger::Start() {
  if (mat) mat->textureName = texturte;
}
