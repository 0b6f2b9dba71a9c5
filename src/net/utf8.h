#pragma once
// UTF-8 checks for text that comes from outside (server replies) or goes
// out as JSON, on the engine's strict decoder.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvo {

// Length (1-4) of the well-formed UTF-8 sequence that starts at text[i], or
// 0 when none does (a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short).
size_t Utf8SequenceLength(std::string_view text, size_t i);

// `bytes` as valid UTF-8: each byte that starts no well-formed sequence
// becomes U+FFFD.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace orvo
