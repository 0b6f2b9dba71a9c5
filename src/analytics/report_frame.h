#pragma once
// The body framing of event and error reports. A payload of n bytes is sent
// as the payload followed by four zero bytes while n + 4 < 32768; from there
// on as a length-prefixed frame of n + 8 bytes: two zero bytes, n + 8 as a
// 32-bit big-endian number, the payload, two zero bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace OrvoGames::Net {

inline constexpr size_t kShortFrameLimit = 32768;

std::string FrameReportBody(std::string_view payload);
// The same into `out`, reusing its storage.
void FrameReportBodyInto(std::string& out, std::string_view payload);

}  // namespace OrvoGames::Net
