#pragma once
// The engine's interface draw list as quads on the 2D batch: rects, images
// (sprites by name, with their fills), text runs through the text renderer,
// each turned, mirrored and clipped as the list says.

#include <functional>
#include <string>

#include "app/render/batch_2d.h"
#include "engine/ui/ui_draw_list.h"

namespace ringfall::app {

class TextRenderer;

using SpriteResolver = std::function<TextureId(const std::string& name)>;

// Appends `list` to `batch`. `text` may be null: text runs are then skipped.
void AppendUiDrawList(const engine::UiDrawList& list, Batch2D& batch, const SpriteResolver& sprites,
                      TextRenderer* text);

}  // namespace ringfall::app
