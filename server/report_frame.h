#pragma once
// The body framing of event and error reports, as the server reads it.
// A body of fewer than 32768 bytes is the payload followed by four zero
// bytes. From 32772 bytes on it is a length-prefixed frame: two zero bytes,
// the body length as a 32-bit big-endian number, the payload, two zero
// bytes. No frame is 32768 to 32771 bytes long, so the length alone tells
// the two apart.

#include <string>
#include <string_view>

namespace devserver {

enum class FrameKind { Short, LengthPrefixed };

struct ReportFrame {
  FrameKind kind = FrameKind::Short;
  std::string_view payload;  // points into the body
};

// False with the reason in `error` for anything that is not a frame.
bool DecodeReportFrame(std::string_view body, ReportFrame& frame, std::string& error);

const char* FrameKindName(FrameKind kind);

}  // namespace devserver
