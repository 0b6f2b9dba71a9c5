#include "i18n/localization_line.h"

#include <cstddef>

namespace ringfall::i18n {
namespace {

constexpr char kQuote = '"';

bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Tries a quoted field whose opening quote is at `open`. On success returns
// the position of the closing quote; content is (open, close). The content is
// one or more items, each a non-quote character or a doubled quote, taken
// greedily; when the line ends before a lone closing quote, the field closes
// at the first quote of the last doubled quote instead (as a backtracking
// matcher would), provided some content stands before it.
std::size_t MatchQuoted(std::string_view line, std::size_t open) {
  std::size_t i = open + 1;
  std::size_t lastPair = std::string_view::npos;
  while (i < line.size()) {
    if (line[i] != kQuote) {
      ++i;
    } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
      lastPair = i;
      i += 2;
    } else {
      return i > open + 1 ? i : std::string_view::npos;
    }
  }
  if (lastPair != std::string_view::npos && lastPair > open + 1) return lastPair;
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitLocalizationLine(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  bool endsWithComma = false;
  while (pos < line.size()) {
    endsWithComma = false;
    const char c = line[pos];
    if (IsBreak(c)) {
      fields.emplace_back();
      if (c == ',') endsWithComma = true;
      ++pos;  // the comma after an empty field, or the stray break itself
      continue;
    }
    std::size_t end = pos;
    if (c == kQuote) {
      const std::size_t close = MatchQuoted(line, pos);
      if (close != std::string_view::npos) {
        fields.emplace_back(line.substr(pos + 1, close - pos - 1));
        end = close + 1;
      }
    }
    if (end == pos) {
      while (end < line.size() && !IsBreak(line[end])) ++end;
      fields.emplace_back(line.substr(pos, end - pos));
    }
    pos = end;
    if (pos < line.size() && line[pos] == ',') {
      ++pos;
      endsWithComma = true;
    }
  }
  if (endsWithComma) fields.emplace_back();
  return fields;
}

}  // namespace ringfall::i18n
