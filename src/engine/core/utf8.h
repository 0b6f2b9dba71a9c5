#pragma once
// UTF-8 encoding and strict decoding, shared by the text readers.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of `cp` (a scalar value) to `out`.
void Append(std::string& out, char32_t cp);

// Decodes the sequence at `pos`; returns its length, or 0 when the bytes
// there are not a well-formed, shortest-form sequence of a scalar value
// (bad lead byte, truncated, overlong, surrogate or above U+10FFFF).
std::size_t DecodeAt(std::string_view s, std::size_t pos, char32_t& out);

// Length (1-4) of the well-formed sequence at `pos`, or 0 as DecodeAt.
std::size_t SequenceLength(std::string_view s, std::size_t pos);

// `bytes` as valid UTF-8 (text from outside: replies, files): each byte that
// starts no well-formed sequence becomes U+FFFD.
std::string Sanitize(std::string_view bytes);

}  // namespace engine::utf8
