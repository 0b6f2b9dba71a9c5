/*
 * Finds the payload in a report body by looking at its length first, then at its zero bytes and
 * any announced length. The payload is a view, so the body must outlive the frame.
 */
#include "report_frame.h"

#include <cstdint>

namespace devserver {
namespace {
constexpr size_t kShortLimit = 32768;
constexpr size_t kLongMinimum = kShortLimit + 4;

bool Zero(std::string_view bytes) {
  for (char c : bytes) {
    if (c != '\0') return false;
  }
  return true;
}
}  // namespace

bool DecodeReportFrame(std::string_view body, ReportFrame& frame, std::string& error) {
  const size_t n = body.size();
  if (n < 4) {
    error = "body shorter than a frame";
    return false;
  }
  if (n < kShortLimit) {
    if (!Zero(body.substr(n - 4))) {
      error = "body does not end with four zero bytes";
      return false;
    }
    frame = {FrameKind::Short, body.substr(0, n - 4)};
    return true;
  }
  if (n < kLongMinimum) {
    error = "no frame is " + std::to_string(n) + " bytes long";
    return false;
  }
  // Going through unsigned char keeps bytes of 0x80 and above from sign-extending. The announced
  // number covers the whole body: 00 00 80 04 gives 32772.
  const auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(body[i])); };
  const uint64_t announced = byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5);
  if (!Zero(body.substr(0, 2)) || !Zero(body.substr(n - 2))) {
    error = "length-prefixed frame without its zero bytes";
    return false;
  }
  if (announced != n) {
    error = "frame announces " + std::to_string(announced) + " bytes but has " + std::to_string(n);
    return false;
  }
  // Six bytes in front and two behind are framing: a 32772-byte body carries 32764 bytes of
  // payload.
  frame = {FrameKind::LengthPrefixed, body.substr(6, n - 8)};
  return true;
}

const char* FrameKindName(FrameKind kind) { return kind == FrameKind::Short ? "short" : "length-prefixed"; }

}  // namespace devserver
