#include "analytics/report_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace OrvoGames::Net {
namespace {

// Copies in pieces: glibc turns one large copy into "rep movsb", which on
// the AMD machines we build on runs several times slower than this.
void CopyInPieces(char* to, const char* from, size_t size) {
  constexpr size_t kPiece = 4096;
  for (size_t done = 0; done < size; done += kPiece) std::memcpy(to + done, from + done, std::min(kPiece, size - done));
}

}  // namespace

void FrameReportBodyInto(std::string& out, std::string_view payload) {
  const size_t n = payload.size();
  if (n + 4 < kShortFrameLimit) {
    out.resize(n + 4);
    CopyInPieces(out.data(), payload.data(), n);
    std::memset(out.data() + n, 0, 4);
    return;
  }
  // Reports are far below 4 GiB; the length field cannot carry more.
  const auto total = static_cast<uint32_t>(n + 8);
  out.resize(n + 8);
  char* p = out.data();
  p[0] = p[1] = '\0';
  p[2] = static_cast<char>((total >> 24) & 0xFF);
  p[3] = static_cast<char>((total >> 16) & 0xFF);
  p[4] = static_cast<char>((total >> 8) & 0xFF);
  p[5] = static_cast<char>(total & 0xFF);
  CopyInPieces(p + 6, payload.data(), n);
  p[n + 6] = p[n + 7] = '\0';
}

std::string FrameReportBody(std::string_view payload) {
  std::string out;
  FrameReportBodyInto(out, payload);
  return out;
}

}  // namespace OrvoGames::Net
