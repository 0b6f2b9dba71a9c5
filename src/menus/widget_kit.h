#pragma once
// Small builders for the menu panels: boxes, pictures, labels and buttons
// placed in reference pixels (1080x1920) inside a parent. Labels shrink
// their font to fit their box (best fit), so every language's text stays
// inside it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/text_layout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ringfall::menus {

inline constexpr engine::Color kInk{0.16f, 0.18f, 0.25f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color kPaper{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr engine::Color kNight{0.13f, 0.15f, 0.27f, 0.96f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
inline constexpr engine::Color kGreen{0.3f, 0.75f, 0.35f, 1.0f};
inline constexpr engine::Color kBlue{0.25f, 0.55f, 0.95f, 1.0f};
inline constexpr engine::Color kRed{0.9f, 0.3f, 0.3f, 1.0f};
inline constexpr engine::Color kGrey{0.5372549f, 0.5372549f, 0.5372549f, 1.0f};
inline constexpr engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// An empty node placed at `pos` from the parent's centre with `size`.
engine::GameObject* Node(std::string_view name, engine::GameObject* parent, engine::Vector2 size,
                         engine::Vector2 pos = {}, bool active = true);
// A node over the whole parent.
engine::GameObject* Fill(std::string_view name, engine::GameObject* parent, bool active = true);
// A picture (or, without a sprite, a plain rect in `color`).
engine::Image* Picture(std::string_view name, engine::GameObject* parent, engine::Vector2 size, engine::Vector2 pos,
                       std::string_view sprite, engine::Color color = kWhite);
// A full-parent backdrop that takes the pointer, so taps do not fall through.
engine::Image* Backdrop(engine::GameObject* parent, engine::Color color = kDim);
engine::Text* Label(std::string_view name, engine::GameObject* parent, engine::Vector2 size, engine::Vector2 pos,
                    std::string_view text, int fontSize, engine::Color color = kInk,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A button on a sprite with an optional centred caption (child "Text").
engine::Button* Btn(std::string_view name, engine::GameObject* parent, engine::Vector2 size, engine::Vector2 pos,
                    std::string_view sprite, std::string_view caption, std::function<void()> onClick, int fontSize = 48,
                    engine::Color textColor = kWhite);
// A vertical scroll list `size` big: a clipping viewport and its content,
// which is returned (anchored at the top; LayoutGrid sizes it).
engine::GameObject* ScrollList(std::string_view name, engine::GameObject* parent, engine::Vector2 size,
                               engine::Vector2 pos);
// Places the active children of `content` in rows of `columns` cells from
// the top and makes the content as tall as the rows.
void LayoutGrid(engine::GameObject* content, int columns, engine::Vector2 cell, engine::Vector2 gap);
// Keeps `go` (placed from a full-screen parent's centre in the 1080x1920
// reference layout) as far from the point `anchor` of the screen (fractions
// from the lower left: {1, 1} the top right corner, {0.5, 0} the bottom
// edge's middle) as the reference layout has it, in any window shape.
void PinToScreen(engine::GameObject* go, engine::Vector2 anchor);
// The text of the named child's Text, or of the object's own.
void SetLabel(engine::GameObject* go, std::string_view text);
// The localized text of `key` ("XXX" replaced when given).
std::string Tr(const std::string& key, const std::string& XXX = {});

}  // namespace ringfall::menus
