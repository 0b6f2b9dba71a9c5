#include "i18n/text_case.h"

#include <cstddef>

#include "engine/core/utf8.h"

namespace ringfall::i18n {
namespace {

std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& out) {
  return engine::utf8::DecodeAt(s, pos, out);
}

void AppendUtf8(std::string& out, char32_t cp) { engine::utf8::Append(out, cp); }

// In blocks where upper and lower case alternate, the upper case letter sits
// at the even (or, with `upperOdd`, the odd) code point.
bool InPairs(char32_t c, char32_t first, char32_t last, bool upperOdd, char32_t& upper) {
  if (c < first || c > last) return false;
  const bool odd = (c & 1) != 0;
  upper = (odd == upperOdd) ? c : c - 1;
  return true;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of a rich-text tag starting at `pos` ("<color=#ff00ff>", "</size>",
// "<b>"), or 0 when the '<' there does not open one.
std::size_t TagLength(std::string_view s, std::size_t pos) {
  std::size_t i = pos + 1;
  if (i < s.size() && s[i] == '/') ++i;
  const std::size_t nameStart = i;
  while (i < s.size() && IsAsciiLetter(s[i])) ++i;
  if (i == nameStart) return 0;
  const std::string_view name = s.substr(nameStart, i - nameStart);
  static constexpr std::string_view kTags[] = {"color", "size", "b", "i", "material", "quad"};
  bool known = false;
  for (std::string_view tag : kTags) known = known || name == tag;
  if (!known) return 0;
  constexpr std::size_t kMaxTag = 64;
  while (i < s.size() && i - pos < kMaxTag && s[i] != '>' && s[i] != '<' && s[i] != '\n') ++i;
  if (i < s.size() && s[i] == '>') return i - pos + 1;
  return 0;
}

}  // namespace

char32_t ToUpperCodePoint(char32_t c) {
  char32_t upper = c;
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c < 0x80) return c;
  // Latin-1 supplement.
  if (c == 0xB5) return 0x039C;  // micro sign -> Greek capital mu
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x0178;
  // Latin Extended-A.
  if (c == 0x0131) return 'I';  // dotless i
  if (c == 0x017F) return 'S';  // long s
  if (InPairs(c, 0x0100, 0x012F, false, upper) || InPairs(c, 0x0132, 0x0137, false, upper) ||
      InPairs(c, 0x0139, 0x0148, true, upper) || InPairs(c, 0x014A, 0x0177, false, upper) ||
      InPairs(c, 0x0179, 0x017E, true, upper)) {
    return upper;
  }
  // Latin Extended-B: the regular runs used by European and Vietnamese texts.
  if (c == 0x01C6 || c == 0x01C9 || c == 0x01CC || c == 0x01F3) return c - 2;  // dž lj nj dz
  if (c == 0x01C5 || c == 0x01C8 || c == 0x01CB || c == 0x01F2) return c - 1;  // title-case digraphs
  if (c == 0x01A1 || c == 0x01B0) return c - 1;                                // ơ ư
  if (InPairs(c, 0x01CD, 0x01DC, true, upper) || InPairs(c, 0x01DE, 0x01EF, false, upper) ||
      InPairs(c, 0x01F4, 0x01F5, false, upper) || InPairs(c, 0x01F8, 0x021F, false, upper) ||
      InPairs(c, 0x0222, 0x0233, false, upper)) {
    return upper;
  }
  // Greek.
  if (c == 0x03AC) return 0x0386;
  if (c >= 0x03AD && c <= 0x03AF) return c - 0x25;
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if (c >= 0x03B1 && c <= 0x03CB) return c - 0x20;
  if (c == 0x03CC) return 0x038C;
  if (c == 0x03CD || c == 0x03CE) return c - 0x3F;
  if (InPairs(c, 0x03D8, 0x03EF, false, upper)) return upper;
  // Cyrillic.
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  if (c == 0x04CF) return 0x04C0;
  if (InPairs(c, 0x0460, 0x0481, false, upper) || InPairs(c, 0x048A, 0x04BF, false, upper) ||
      InPairs(c, 0x04C1, 0x04CE, true, upper) || InPairs(c, 0x04D0, 0x052F, false, upper)) {
    return upper;
  }
  // Latin Extended Additional (Vietnamese and others).
  if (InPairs(c, 0x1E00, 0x1E95, false, upper) || InPairs(c, 0x1EA0, 0x1EFF, false, upper)) return upper;
  // Full-width Latin.
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}

std::string ToUpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      if (const std::size_t tag = TagLength(text, pos)) {
        out.append(text.substr(pos, tag));
        pos += tag;
        continue;
      }
    }
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(text, pos, cp);
    if (len == 0) {
      out.push_back(text[pos]);
      ++pos;
      continue;
    }
    if (cp == 0xDF) {
      out.append("SS");
    } else {
      AppendUtf8(out, ToUpperCodePoint(cp));
    }
    pos += len;
  }
  return out;
}

}  // namespace ringfall::i18n
