#pragma once
// UTF-8 to code points and back. Text from tables and servers may be
// malformed; every bad byte decodes to U+FFFD so nothing is dropped silently.

#include <string>
#include <string_view>

namespace app {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string DecodeUtf8(std::string_view bytes);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace app
