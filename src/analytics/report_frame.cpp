#include "analytics/report_frame.h"

#include <cstdint>

namespace OrvoGames::Net {

void FrameReportBodyInto(std::string& out, std::string_view payload) {
  const size_t n = payload.size();
  out.clear();
  if (n + 4 < kShortFrameLimit) {
    out.reserve(n + 4);
    out.append(payload);
    out.append(4, '\0');
    return;
  }
  // Reports are far below 4 GiB; the length field cannot carry more.
  const auto total = static_cast<uint32_t>(n + 8);
  out.reserve(n + 8);
  out.append(2, '\0');
  out += static_cast<char>((total >> 24) & 0xFF);
  out += static_cast<char>((total >> 16) & 0xFF);
  out += static_cast<char>((total >> 8) & 0xFF);
  out += static_cast<char>(total & 0xFF);
  out.append(payload);
  out.append(2, '\0');
}

std::string FrameReportBody(std::string_view payload) {
  std::string out;
  FrameReportBodyInto(out, payload);
  return out;
}

}  // namespace OrvoGames::Net
