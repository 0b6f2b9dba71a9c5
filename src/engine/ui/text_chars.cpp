/*
 * Steps through UTF-8 and sorts code points into classes by fixed, inclusive ranges.
 */
#include "engine/ui/text_chars.h"

#include "engine/core/utf8.h"

namespace engine {

bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
  if (i >= s.size()) return false;
  const size_t length = utf8::DecodeAt(s, i, cp);
  // Moving on by one byte guarantees progress, so loops over broken text end. The bytes FF 41 read
  // as U+FFFD, then 'A'.
  if (length == 0) {
    cp = utf8::kReplacement;
    ++i;
  } else {
    i += length;
  }
  return true;
}

bool IsWideCodePoint(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
         (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// U+3000 also lies in a wide range, so code that separates the two classes must test for spaces
// first, as BuildAtoms does.
bool IsBreakingSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x200B || cp == 0x200D || cp == 0xFE0F;
}

}  // namespace engine
