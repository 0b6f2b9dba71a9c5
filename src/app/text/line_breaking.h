#pragma once
// Where a line may wrap: after spaces, and around CJK characters except
// before closing punctuation or after opening brackets.

namespace app {

bool IsWrapSpace(char32_t c);
// A character that may stand on a line by itself in CJK wrapping.
bool IsCjkBreakable(char32_t c);
bool IsNoBreakBefore(char32_t c);  // closing punctuation, small kana
bool IsNoBreakAfter(char32_t c);   // opening brackets
// May the line wrap between `before` and `after`?
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace app
