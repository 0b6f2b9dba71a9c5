/*
 * Decides whether a line may be cut between two neighbouring characters, using fixed sets of marks
 * and code point ranges. Nothing here keeps state, so the tests can be called in any order.
 * CanBreakBetween combines the others; the layout code calls it for neighbouring characters as it
 * scans a line.
 */
#include "app/text/line_breaking.h"

#include <algorithm>
#include <iterator>

namespace app {
namespace {

constexpr char32_t kNoBreakBefore[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'%',
    U'\u00BB', U'\u2019', U'\u201D', U'\u2026', U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D',
    U'\u300F', U'\u3011', U'\u3015', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083',
    U'\u3085', U'\u3087', U'\u308E', U'\u309D', U'\u309E', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9',
    U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FC', U'\u30FD', U'\u30FE',
    U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF05'};

constexpr char32_t kNoBreakAfter[] = {U'(', U'[', U'{', U'\u00AB', U'\u2018', U'\u201C', U'\u3008', U'\u300A',
                                      U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\uFF08', U'\uFF3B', U'\uFF5B'};

template <size_t N>
bool Contains(const char32_t (&set)[N], char32_t c) {
  return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

}  // namespace

// The no-break space U+00A0 is not listed, so it gives no place to wrap.
bool IsWrapSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// These ranges also hold marks such as U+3002, so a yes here is not enough to break; the two mark
// sets overrule it.
bool IsCjkBreakable(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);   // extension planes
}

bool IsNoBreakBefore(char32_t c) { return Contains(kNoBreakBefore, c); }
bool IsNoBreakAfter(char32_t c) { return Contains(kNoBreakAfter, c); }

// The mark sets come first and win even over a space: "50 %" stays whole, because '%' may not
// start a line. In "a b" the only break is after the space, which leaves the space on the upper
// line.
bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsNoBreakBefore(after) || IsNoBreakAfter(before)) return false;
  if (IsWrapSpace(before)) return true;
  return IsCjkBreakable(before) || IsCjkBreakable(after);
}

}  // namespace app
