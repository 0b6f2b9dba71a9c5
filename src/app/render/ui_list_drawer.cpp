/*
 * Replays the engine's interface list into the 2D batch in list order, carrying over each item's
 * clip, turn and colour. Image names go through the sprite resolver, and text goes to the text
 * renderer.
 */
#include "app/render/ui_list_drawer.h"

#include <vector>

#include "app/text/text_renderer.h"

namespace ringfall::app {

void AppendUiDrawList(const engine::UiDrawList& list, Batch2D& batch, const SpriteResolver& sprites,
                      TextRenderer* text) {
  // The list's clip indices, as the batch numbers them.
  std::vector<int> clips;
  // The batch may already hold clips, so the list's clip 0 can be, say, 3 there; this table
  // translates.
  clips.reserve(list.clips.size());
  for (const engine::UiRect& c : list.clips) clips.push_back(batch.AddClip({c.x, c.y, c.width, c.height}));
  for (const engine::UiDrawItem& item : list.items) {
    // An index outside the list's clips means no clip, passed on as -1.
    const bool clipped = item.clip >= 0 && static_cast<size_t>(item.clip) < clips.size();
    batch.SetClip(clipped ? clips[static_cast<size_t>(item.clip)] : -1);
    QuadTurn turn;
    turn.rotation = item.rotation;
    turn.flipX = item.flipX;
    const Rect2D r{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    switch (item.kind) {
      case engine::UiDrawKind::Rect:
        batch.AddRect(r, item.color, turn);
        break;
      case engine::UiDrawKind::Image: {
        const std::string name(list.TextOf(item));
        const TextureId texture = name.empty() ? kWhiteTexture : sprites(name);
        const ImageFill fill{item.fillMethod, item.fillAmount, item.fillOrigin, item.fillClockwise};
        batch.AddImage(r, texture, UvRect{}, item.color, fill, turn);
        break;
      }
      case engine::UiDrawKind::Text:
        // Without a text renderer, text items are skipped and the rest still draw.
        if (text != nullptr) {
          text->DrawRun(batch, list.TextOf(item), r.x, r.y, item.fontSize, item.color, item.bold, r.w, turn);
        }
        break;
    }
  }
  // Clears the last item's clip so that it does not cut whatever is added to the batch next.
  batch.SetClip(-1);
}

}  // namespace ringfall::app
