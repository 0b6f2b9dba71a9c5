/*
 * Turns number lists and launch stamps into text and back. Both parsers cut the text with
 * SplitExactly and check the parts with ParseDigits; list entries pass through ParseListEntry
 * first, which handles the sign and the int range. One bad part empties the whole result, so a
 * caller gets a complete value or nothing.
 */
#include "data/profile_codec.h"

#include <climits>

namespace profile_codec {
namespace {

// Digits only, no sign; `leadingZeros` allows "007".
std::optional<long long> ParseDigits(std::string_view text, bool leadingZeros) {
  // Ten digits reach at most 9999999999, so the sum below cannot overflow a long long.
  if (text.empty() || text.size() > 10) return std::nullopt;
  if (!leadingZeros && text.size() > 1 && text[0] == '0') return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> ParseListEntry(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // Leading zeros are harmless here; up to 10 digits cover the int range.
  const std::optional<long long> digits = ParseDigits(text, true);
  if (!digits) return std::nullopt;
  // The sign is applied in the wider type so that "-2147483648" passes: its digits alone are above
  // INT_MAX. "2147483648" fails the range check that follows.
  const long long value = negative ? -*digits : *digits;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Splits at `sep` into exactly N parts; nothing for any other count.
template <size_t N>
std::optional<std::array<std::string_view, N>> SplitExactly(std::string_view text, char sep) {
  // The parts are views into `text` and last no longer than its characters do.
  std::array<std::string_view, N> parts;
  size_t count = 0;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    // Tested before the store, so a surplus part returns here instead of being written past the
    // array. With N = 5, "1#2#3#4#5#6" stops when it reaches "6".
    if (count == N) return std::nullopt;
    parts[count++] = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (count != N) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<NumberList> ParseNumberList(std::string_view text) {
  const auto parts = SplitExactly<kListSize>(text, ',');
  if (!parts) return std::nullopt;
  NumberList list{};
  for (int i = 0; i < kListSize; ++i) {
    const std::optional<int> v = ParseListEntry((*parts)[i]);
    if (!v) return std::nullopt;
    list[i] = *v;
  }
  return list;
}

std::string FormatNumberList(const NumberList& list) {
  std::string text = std::to_string(list[0]);
  for (int i = 1; i < kListSize; ++i) {
    text += ',';
    text += std::to_string(list[i]);
  }
  return text;
}

Stamp StampOf(const engine::LocalDateTime& t) { return {t.year, t.month, t.day, t.minute, t.second}; }

std::string FormatStamp(const Stamp& s) {
  return std::to_string(s.year) + "#" + std::to_string(s.month) + "#" + std::to_string(s.day) + "#" +
         std::to_string(s.minute) + "#" + std::to_string(s.second);
}

std::optional<Stamp> ParseStamp(std::string_view text) {
  const auto parts = SplitExactly<5>(text, '#');
  if (!parts) return std::nullopt;
  struct Field {
    int* out;
    long long min;
    long long max;
  };
  Stamp s;
  // The order must match FormatStamp, since part i is checked against and stored through
  // fields[i].
  const Field fields[5] = {
      {&s.year, 1, 9999}, {&s.month, 1, 12}, {&s.day, 1, 31}, {&s.minute, 0, 59}, {&s.second, 0, 60}};
  for (int i = 0; i < 5; ++i) {
    // Refusing leading zeros leaves one spelling per stamp: "2024#3#5#7#9" is read,
    // "2024#03#5#7#9" is not.
    const std::optional<long long> v = ParseDigits((*parts)[i], false);
    if (!v || *v < fields[i].min || *v > fields[i].max) return std::nullopt;
    *fields[i].out = static_cast<int>(*v);
  }
  return s;
}

}  // namespace profile_codec
