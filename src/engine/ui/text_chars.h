#pragma once
// Characters as text layout sees them: stepping through UTF-8 (bad bytes
// read as U+FFFD one byte at a time, so any input lays out), and the
// classes that decide widths and line breaks.

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the code point at `i` and moves `i` past it; false at the end.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp);

// Wide characters (CJK, full-width forms) take two columns and allow a line
// break on either side.
bool IsWideCodePoint(char32_t cp);
// Spaces where a line may break (space, tab, ideographic space).
bool IsBreakingSpace(char32_t cp);
// Marks drawn on the previous character (zero advance in the fixed measurer).
bool IsCombiningMark(char32_t cp);

}  // namespace engine
