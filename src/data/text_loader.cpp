/*
 * Turns raw bytes into UTF-8 text. Decode picks the encoding from the leading bytes and drops the
 * mark; UTF-16 goes through the unit-by-unit decoder here, everything else through the shared
 * UTF-8 sanitizer.
 */
#include "data/text_loader.h"

#include <cstdint>

#include "engine/core/utf8.h"

namespace {

using engine::utf8::kReplacement;

void AppendUtf8(std::string& out, char32_t cp) { engine::utf8::Append(out, cp); }

std::string DecodeUtf16BigEndian(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  auto unitAt = [&bytes](size_t at) {
    return static_cast<char16_t>((static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]));
  };
  while (i + 1 < bytes.size()) {
    const char16_t unit = unitAt(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char16_t low = unitAt(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      // Only the high half has been consumed, so the unit after it is still decoded by itself:
      // D83D 0041 becomes U+FFFD and then A.
      AppendUtf8(out, kReplacement);
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);  // a dangling odd byte
  return out;
}

}  // namespace

std::string TextLoader::Decode(std::string_view bytes) {
  // The casts matter where char is signed: 0xFE would compare as a negative number.
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF) {
    return DecodeUtf16BigEndian(bytes.substr(2));
  }
  if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xEF && static_cast<uint8_t>(bytes[1]) == 0xBB &&
      static_cast<uint8_t>(bytes[2]) == 0xBF) {
    return engine::utf8::Sanitize(bytes.substr(3));
  }
  return engine::utf8::Sanitize(bytes);
}

bool TextLoader::loadData(const std::string& bytes) {
  _data = Decode(bytes);
  return true;
}
