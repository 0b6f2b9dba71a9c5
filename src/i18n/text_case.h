#pragma once
// Upper-casing of UTF-8 interface texts.

#include <string>
#include <string_view>

namespace ringfall::i18n {

// Upper case of `text`: ASCII, Latin (Latin-1, Extended-A/B, Vietnamese),
// Greek, Cyrillic and full-width Latin letters; "ß" becomes "SS". Scripts
// without case (CJK, kana) and bytes that are not valid UTF-8 stay as they
// are. Rich-text tags of the label renderer ("<color=#ffffffff>", "</color>",
// "<size=40>", "<b>", ...) are left untouched so they keep working.
std::string ToUpperText(std::string_view text);

// Upper case of one code point (the code point itself when it has none).
char32_t ToUpperCodePoint(char32_t c);

}  // namespace ringfall::i18n
