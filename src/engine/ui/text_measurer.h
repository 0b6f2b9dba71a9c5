#pragma once
// How wide text is: the interface lays text out (wrapping, alignment, best
// fit) with the installed measurer. The desktop program installs one backed
// by its font; headless runs and tests use the fixed-advance measurer, so
// layouts are exact and the same everywhere.

#include <cstdint>
#include <string_view>

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of `utf8` set at `size` pixels per em.
  virtual float Width(std::string_view utf8, float size, bool bold) const = 0;
  // Distance between baselines of consecutive lines, and baseline below the line top.
  virtual float LineHeight(float size) const = 0;
  virtual float Ascent(float size) const = 0;

  // The measurer in use (the fixed-advance one unless another is installed).
  static const TextMeasurer& Current();
  // nullptr restores the fixed-advance measurer. The caller keeps ownership
  // and must uninstall it before destroying it. Texts lay out again.
  static void Install(const TextMeasurer* measurer);
  // Changes with every Install, so cached layouts know to redo.
  static uint32_t generation();
};

// Every character advances half an em, wide (CJK) ones a whole em, combining
// marks nothing; lines are 1.25 em apart with the baseline 1 em down.
class FixedAdvanceMeasurer final : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float size, bool bold) const override;
  float LineHeight(float size) const override { return size * 1.25f; }
  float Ascent(float size) const override { return size; }
};

}  // namespace engine
