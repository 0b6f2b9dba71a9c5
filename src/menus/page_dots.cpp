/*
 * Draws a row of dots and keeps it in step with a scrolling list. In LateUpdate the list's content
 * and view heights give a page count, a changed count rebuilds the dots, and the scroll position
 * gives the dot to mark. pages_ and shown_ cache the last results, so dots are remade or repainted
 * only on a change.
 */
#include "menus/page_dots.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {

void PageDots::Mark(int index, bool on) {
  engine::GameObject* dot = dots[static_cast<size_t>(index)].get();
  auto* image = dot ? dot->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // Both sprites default to the same picture, so colour and opacity tell the dots apart. The alpha
  // of noColor is ignored in favour of 0.8, and marked() relies on haveColor having an alpha of
  // exactly 1.
  image->sprite = on ? haveSprite : noSprite;
  image->color = on ? haveColor : engine::Color{noColor.r, noColor.g, noColor.b, 0.8f};
}

void PageDots::SetProgress(int index) {
  for (int i = 0; i < static_cast<int>(dots.size()); ++i) Mark(i, i == index);
  SetVisible(true);
}

void PageDots::SetProgress(float currValue, float MaxValue) {
  const float fraction = MaxValue != 0.0f ? currValue / MaxValue : 0.0f;
  // With 5 dots and 2 of 4, last is 2.5 and dots 0, 1 and 2 are marked. A value of 0 still marks
  // dot 0, as does a MaxValue of 0.
  const float last = static_cast<float>(dots.size()) * fraction;
  for (int i = 0; i < static_cast<int>(dots.size()); ++i) Mark(i, static_cast<float>(i) <= last);
  SetVisible(true);
}

void PageDots::SetVisible(bool shown) {
  for (auto& dot : dots) {
    if (engine::GameObject* d = dot.get()) d->SetActive(shown);
  }
}

std::vector<bool> PageDots::marked() const {
  std::vector<bool> out;
  for (const auto& dot : dots) {
    auto* image = dot ? dot->GetComponent<engine::Image>() : nullptr;
    out.push_back(image && image->color.a == 1.0f && image->sprite == haveSprite);
  }
  return out;
}

int ListPages(float content, float view) {
  if (!(view > 0.0f) || !(content > view)) return 1;
  // The 0.01 keeps a sliver of overflow from adding a page: content 2410 in a view of 1200 gives
  // 2.008, less 0.01 is 1.998, so 2 pages. The count stops at 20.
  return std::min(20, static_cast<int>(std::ceil(content / view - 0.01f)));
}

int ListPageInView(float verticalNormalized, int pages) {
  if (pages <= 1) return 0;
  const float along = 1.0f - std::clamp(verticalNormalized, 0.0f, 1.0f);
  // Rounds to the nearest page: with 5 pages and a position of 0.7, along is 0.3, times 4 is 1.2,
  // so page 1.
  return std::clamp(static_cast<int>(std::lround(along * static_cast<float>(pages - 1))), 0, pages - 1);
}

using engine::GameObject;

void SkinListPages::Rebuild(int pages) {
  GameObject* parent = dotsParent.get();
  auto* progress = parent ? parent->GetComponent<PageDots>() : nullptr;
  if (!progress) return;
  for (auto& dot : progress->dots) {
    if (GameObject* d = dot.get()) engine::Object::Destroy(d);
  }
  progress->dots.clear();
  const float step = dotSize + dotGap;
  for (int i = 0; i < pages; ++i) {
    // Centres the row on its parent: with 3 pages and the default step of 46, the dots sit at -46,
    // 0 and 46.
    const float x = (static_cast<float>(i) - static_cast<float>(pages - 1) * 0.5f) * step;
    engine::Image* dot = ringfall::menus::Picture("dot" + std::to_string(i), parent, {dotSize, dotSize}, {x, 0.0f},
                                                  progress->noSprite);
    dot->raycastTarget = false;
    progress->dots.emplace_back(dot->gameObject());
  }
  pages_ = pages;
  // The new dots start unmarked, and -1 matches no page, so LateUpdate marks one in the same pass.
  shown_ = -1;
}

void SkinListPages::LateUpdate() {
  GameObject* host = list.get();
  auto* scroll = host ? host->GetComponent<engine::ScrollRect>() : nullptr;
  GameObject* parent = dotsParent.get();
  auto* progress = parent ? parent->GetComponent<PageDots>() : nullptr;
  if (!scroll || !scroll->content || !progress) return;
  const float view = engine::RectTransform::Of(*host)->rect().height;
  const int pages = ringfall::menus::ListPages(scroll->content->rect().height, view);
  if (pages != pages_) Rebuild(pages);
  if (pages <= 1) {
    progress->SetVisible(false);
    return;
  }
  const int page = ringfall::menus::ListPageInView(scroll->verticalNormalizedPosition(), pages);
  if (page != shown_) {
    progress->SetProgress(page);
    shown_ = page;
  }
}

}  // namespace ringfall::menus
