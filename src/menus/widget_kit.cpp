/*
 * Builds menu widgets as game objects with their UI components, and lays them out in reference
 * pixels. Node and Fill create the bare objects, one placed by size and position, the other
 * stretched over its parent; Picture, Label, Btn and Backdrop add components on top of them.
 * ScrollList returns an empty content node that the caller fills and then passes to LayoutGrid,
 * which has to run again whenever children are added, removed or hidden.
 */
#include "menus/widget_kit.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"

namespace ringfall::menus {

using engine::GameObject;
using engine::Vector2;

GameObject* Node(std::string_view name, GameObject* parent, Vector2 size, Vector2 pos, bool active) {
  GameObject* go = GameObject::Create(std::string(name), parent ? parent->transform() : nullptr);
  engine::RectTransform::Of(*go)->Place({0.5f, 0.5f}, size, pos);
  if (!active) go->SetActive(false);
  return go;
}

GameObject* Fill(std::string_view name, GameObject* parent, bool active) {
  GameObject* go = GameObject::Create(std::string(name), parent ? parent->transform() : nullptr);
  engine::RectTransform::Of(*go)->Stretch();
  if (!active) go->SetActive(false);
  return go;
}

engine::Image* Picture(std::string_view name, GameObject* parent, Vector2 size, Vector2 pos, std::string_view sprite,
                       engine::Color color) {
  GameObject* go = Node(name, parent, size, pos);
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = std::string(sprite);
  image->color = color;
  // Pictures and labels let the pointer through, so an icon or caption on a button does not take
  // its clicks.
  image->raycastTarget = false;
  return image;
}

engine::Image* Backdrop(GameObject* parent, engine::Color color) {
  GameObject* go = Fill("backdrop", parent);
  auto* image = go->AddComponent<engine::Panel>();
  image->color = color;
  image->raycastTarget = true;
  return image;
}

engine::Text* Label(std::string_view name, GameObject* parent, Vector2 size, Vector2 pos, std::string_view text,
                    int fontSize, engine::Color color, engine::TextAnchor align) {
  GameObject* go = Node(name, parent, size, pos);
  auto* label = go->AddComponent<engine::Text>(std::string(text));
  label->SetFontSize(fontSize);
  // Shrunk to fit, but never below 80 % of its size: beside its neighbours it stays the same kind of text.
  label->SetBestFitRange(std::max(1, (fontSize * 4 + 4) / 5), fontSize);
  label->SetResizeTextForBestFit(true);
  label->SetAlignment(align);
  label->color = color;
  label->raycastTarget = false;
  return label;
}

engine::Button* Btn(std::string_view name, GameObject* parent, Vector2 size, Vector2 pos, std::string_view sprite,
                    std::string_view caption, std::function<void()> onClick, int fontSize, engine::Color textColor) {
  GameObject* go = Node(name, parent, size, pos);
  // Added directly and not through Picture, which would switch off raycastTarget.
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = std::string(sprite);
  auto* button = go->AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!caption.empty()) {
    // The caption box is 40 narrower and 24 lower than the button. SetLabel finds it by the name
    // "Text", so the two must agree.
    Label("Text", go, {size.x - 40.0f, size.y - 24.0f}, {0.0f, 4.0f}, caption, fontSize, textColor);
  }
  return button;
}

GameObject* ScrollList(std::string_view name, GameObject* parent, Vector2 size, Vector2 pos) {
  GameObject* view = Node(name, parent, size, pos);
  view->AddComponent<engine::RectMask2D>();
  auto* hit = view->AddComponent<engine::Image>();
  hit->color = kClear;  // catches drags between the rows
  // Not made with Node, which would anchor it to the viewport's centre.
  GameObject* content = GameObject::Create("content", view->transform());
  auto* rect = engine::RectTransform::Of(*content);
  // Anchors and pivot sit on the viewport's top edge, so when LayoutGrid changes the height the
  // content grows downward and the first row stays in place.
  rect->anchorMin = {0.5f, 1.0f};
  rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->sizeDelta = {size.x, size.y};
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = rect;
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  return content;
}

void LayoutGrid(GameObject* content, int columns, Vector2 cell, Vector2 gap) {
  // Fewer than one column would divide by zero below.
  if (!content || columns < 1) return;
  engine::Transform* t = content->transform();
  int index = 0;
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    // Hidden and dying children take no cell. Only placed ones advance index, so the rows close up
    // without holes.
    if (!child->activeSelf() || child->isDestroying()) continue;
    const int row = index / columns, col = index % columns;
    // Centres the columns around x = 0: three columns of 200 with a gap of 20 lie at -220, 0 and
    // 220.
    const float x = (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * (cell.x + gap.x);
    // Negative because rows run down from the top edge. With cells 100 high and a gap of 20, the
    // rows lie at -70 and -190.
    const float y = -(static_cast<float>(row) * (cell.y + gap.y) + cell.y * 0.5f + gap.y);
    engine::RectTransform::Of(*child)->Place({0.5f, 1.0f}, cell, {x, y});
    ++index;
  }
  // Rounds up so that a part-filled last row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
  const int rows = (index + columns - 1) / columns;
  auto* rect = engine::RectTransform::Of(*content);
  // The width stays. The extra gap leaves a margin below the last row, matching the one above the
  // first: 3 rows of 100 with a gap of 20 are 380 high.
  rect->sizeDelta = {rect->sizeDelta.x, static_cast<float>(rows) * (cell.y + gap.y) + gap.y};
}

void SetLabel(GameObject* go, std::string_view text) {
  if (!go) return;
  engine::Text* label = go->GetComponent<engine::Text>();
  // An object without a Text of its own is taken as a button, whose caption is a child. If neither
  // has one, nothing changes.
  if (!label) {
    engine::Transform* t = go->transform()->Find("Text");
    label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  }
  if (label) label->SetText(text);
}

std::string Tr(const std::string& key, const std::string& XXX) {
  auto* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  // An empty XXX counts as not given, so a placeholder cannot be replaced by empty text this way.
  return XXX.empty() ? texts->GetString(key) : texts->GetString(key, XXX);
}

void PinToScreen(engine::GameObject* go, engine::Vector2 anchor) {
  if (!go) return;
  engine::RectTransform* rt = engine::RectTransform::Of(*go);
  // Read before Place sets the new anchor, since the shift is measured from the old one.
  const engine::Vector2 centre = {rt->anchorMin.x, rt->anchorMin.y};
  const engine::Vector2 position = rt->anchoredPosition();
  constexpr engine::Vector2 kReference{1080.0f, 1920.0f};
  // Subtracts the distance between the two anchors in the reference layout: {440, 860} from the
  // centre, pinned to {1, 1}, becomes {440 - 540, 860 - 960} = {-100, -100}.
  rt->Place(anchor, rt->sizeDelta,
            {position.x - (anchor.x - centre.x) * kReference.x, position.y - (anchor.y - centre.y) * kReference.y});
}

}  // namespace ringfall::menus
