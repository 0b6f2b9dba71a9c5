/*
 * Maps an index to one of four fixed colour sets. Each set fills PreviewLook by position, so the
 * values must stay in the order of its fields.
 */
#include "app/preview/preview_look.h"

namespace ringfall::app {
namespace {

// The narrowing casts keep the low byte of each shift. Alpha is cut, not rounded: 0.55 becomes
// 140.
engine::Color Hex(uint32_t rgb, float a = 1.0f) {
  return engine::Color::FromRGBA8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                  static_cast<uint8_t>(rgb), static_cast<uint8_t>(a * 255.0f));
}

}  // namespace

PreviewLook PreviewLookFor(int index) {
  // The second modulo keeps negative indices in range: -1 gives -1, then 3.
  switch (((index % kPreviewLookCount) + kPreviewLookCount) % kPreviewLookCount) {
    case 1:
      // Safe segments alone are translucent here, matching the glass flag.
      return {Hex(0x1D2B64), Hex(0x5BA8D9), Hex(0x9FE8FF, 0.55f), Hex(0xFF4F7B), Hex(0xFFFFFF),
              Hex(0xE8F4FF), Hex(0xFFD54F), Hex(0x8CA3C7),        true};
    case 2:
      return {Hex(0x2E7D6B), Hex(0xC8F2C2), Hex(0xFF9E5E), Hex(0x3B2C4A), Hex(0xFFF3C4),
              Hex(0xFFF8EC), Hex(0x5C6BC0), Hex(0x9DB3A4), false};
    case 3:
      return {Hex(0x2B1745), Hex(0xD86A9E), Hex(0x7CE0C3), Hex(0x1E1230), Hex(0xFFE082),
              Hex(0xF3E5FF), Hex(0xFF7043), Hex(0x9A82B5), false};
    default:
      return {Hex(0x5B3FA8), Hex(0xFFA98F), Hex(0xFFD54F), Hex(0xE8304A), Hex(0xFFFFFF),
              Hex(0xF7F2FF), Hex(0xFF5C8A), Hex(0xA79BC8), false};
  }
}

}  // namespace ringfall::app
