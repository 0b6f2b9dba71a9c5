#pragma once
// Whole numbers of the servers' command lines.

#include <charconv>
#include <string_view>

namespace devserver {

// True and `out` set when `text` is all digits (an optional minus first) of a
// number from `lo` to `hi`; `out` is left alone otherwise.
template <typename T>
bool ParseWholeNumber(std::string_view text, T lo, T hi, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

}  // namespace devserver
