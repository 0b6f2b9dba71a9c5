#pragma once
// A loader that keeps its bytes as decoded UTF-8 text. A leading FE FF means
// UTF-16 big-endian, a leading EF BB BF a UTF-8 byte-order mark; anything
// else is taken as UTF-8. Malformed sequences become U+FFFD, as the
// platform's text decoder does, so decoding never fails.

#include <string>
#include <string_view>

#include "data/base_loader.h"

class TextLoader : public BaseLoader {
 public:
  bool loadData(const std::string& bytes) override;

  const std::string& data() const { return _data; }

  // The decoding step on its own.
  static std::string Decode(std::string_view bytes);

  std::string _data;
};
