/*
 * Walks the bytes one sequence at a time, copying well-formed ones whole and replacing the rest.
 */
#include "net/utf8.h"

#include "engine/core/utf8.h"

namespace orvo {

size_t Utf8SequenceLength(std::string_view text, size_t i) {
  char32_t ignored = 0;
  return engine::utf8::DecodeAt(text, i, ignored);
}

std::string DecodeUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) {
      text += "\xEF\xBF\xBD";
      // Skipping just one byte keeps valid text that follows: 0xFF then 'A' gives U+FFFD then 'A'.
      ++i;
    } else {
      text.append(bytes.data() + i, length);
      i += length;
    }
  }
  return text;
}

}  // namespace orvo
