/*
 * Appends JSON straight to a caller's string, with no document tree in between. A 256-entry table
 * classifies each byte, so plain text and valid UTF-8 gather into runs copied in one go, and other
 * bytes interrupt a run. Keys and values of dictionaries and of JsonObjectWriter pass through the
 * same string routine.
 */
#include "analytics/json_text.h"

#include <cstdint>
#include <utility>

#include "engine/core/utf8.h"

namespace OrvoGames::Tracking {

namespace {

// 0: goes out as it is; 1: escaped; 2: starts a multi-byte sequence (checked).
struct ByteClasses {
  // Indexed by the unsigned byte value, hence the casts where text is read.
  uint8_t of[256];
  constexpr ByteClasses() : of() {
    // The first matching test wins: 'A' (0x41) gets 0, a newline (0x0A) gets 1 and 0xC3 gets 2.
    for (int c = 0; c < 256; ++c) of[c] = c < 0x20 || c == '"' || c == '\\' || c == 0x7F ? 1 : c >= 0x80 ? 2 : 0;
  }
};
constexpr ByteClasses kClass;

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  size_t run = 0;  // start of the bytes that go out as they are
  size_t i = 0;
  const auto flush = [&] { out.append(text.data() + run, i - run); };
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    const uint8_t kind = kClass.of[c];
    if (kind == 0) {
      ++i;
      continue;
    }
    if (kind == 2) {
      const size_t length = engine::utf8::SequenceLength(text, i);
      if (length > 0) {
        // A valid sequence joins the pending run: i moves past it while run stays put.
        i += length;
        continue;
      }
      // Length 0 means no valid sequence starts here. Just one byte is skipped, so a good
      // character right behind it is still found.
      flush();
      out += "\xEF\xBF\xBD";
      run = ++i;
      continue;
    }
    flush();
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default: {
        // Control bytes without a short form and 0x7F end up here, all below 0x100, so two fixed
        // zeros and two digits suffice: 0x1F ends in "1f".
        const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        out.append(escape, 6);
      }
    }
    run = ++i;
  }
  // Text with nothing to escape is copied whole by this one append.
  flush();
  out += '"';
}

void AppendJsonObject(std::string& out, const TrackParams& params) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : params) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, key);
    out += ':';
    AppendJsonString(out, value);
  }
  out += '}';
}

// Puts the comma before every member but the first, so one value must follow each call.
void JsonObjectWriter::Key(std::string_view key) {
  if (!first_) text_ += ',';
  first_ = false;
  AppendJsonString(text_, key);
  text_ += ':';
}

JsonObjectWriter& JsonObjectWriter::String(std::string_view key, std::string_view value) {
  Key(key);
  AppendJsonString(text_, value);
  return *this;
}

JsonObjectWriter& JsonObjectWriter::Bool(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

JsonObjectWriter& JsonObjectWriter::Number(std::string_view key, long long value) {
  Key(key);
  text_ += std::to_string(value);
  return *this;
}

JsonObjectWriter& JsonObjectWriter::Object(std::string_view key, const TrackParams& value) {
  Key(key);
  AppendJsonObject(text_, value);
  return *this;
}

// Moves the buffer out, so a further call would append to a moved-from string.
std::string JsonObjectWriter::Finish() {
  text_ += '}';
  return std::move(text_);
}

}  // namespace OrvoGames::Tracking
