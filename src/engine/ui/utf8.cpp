/*
 * Decodes UTF-8 one code point per call and sorts code points into wide, breaking and zero-width
 * ones for measuring and wrapping text. Malformed input never stops the decoder: it yields U+FFFD
 * and moves on one byte, so a loop over any string ends.
 */
#include "engine/ui/utf8.h"

namespace engine {

bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
  if (i >= s.size()) return false;
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t value = 0;
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  // The lead byte gives the length and the top bits; each later byte adds six more. E4 B8 AD goes
  // 0x4, 0x138, 0x4E2D.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    value = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    value = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    value = b0 & 0x07;
  } else {
    cp = 0xFFFD;
    ++i;
    return true;
  }
  // A sequence cut off by the end of the string is caught here, which keeps the reads below in
  // bounds.
  if (i + static_cast<size_t>(len) > s.size()) {
    cp = 0xFFFD;
    ++i;
    return true;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    // Only the lead byte is consumed, so the offending byte is decoded next: C3 41 yields U+FFFD,
    // then 'A'.
    if ((b & 0xC0) != 0x80) {
      cp = 0xFFFD;
      ++i;
      return true;
    }
    value = (value << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  const bool overlong = (len == 2 && value < 0x80) || (len == 3 && value < 0x800) || (len == 4 && value < 0x10000);
  if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    cp = 0xFFFD;
    ++i;
    return true;
  }
  cp = value;
  i += static_cast<size_t>(len);
  return true;
}

bool IsWideCodePoint(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
         (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// The no-break space U+00A0 is left out, so it does not count as a break.
bool IsBreakingSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool IsCombiningMark(char32_t cp) {
  // Besides combining marks this covers the zero-width space, the zero-width joiner and the emoji
  // variation selector, which take no column either.
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x200B || cp == 0x200D || cp == 0xFE0F;
}

}  // namespace engine
