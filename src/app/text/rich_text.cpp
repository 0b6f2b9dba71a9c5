/*
 * Turns marked-up text into runs of one style each, in three passes. Tokenize cuts the text into
 * plain pieces and well-formed tags, MatchTags activates the tags that have a partner, and
 * ParseRichText walks the tokens with a stack of styles. The order matters: whether an opening tag
 * counts is known only once its closing tag has been found. Tags that do not count go out as the
 * text they were written as.
 */
#include "app/text/rich_text.h"

#include <charconv>
#include <optional>
#include <string>

#include "app/text/utf8.h"

namespace app {
namespace {

enum class TokenKind { Text, OpenColor, OpenSize, CloseColor, CloseSize };

// The range [begin, end) indexes the source text, so an inactive tag can be copied out exactly as
// typed.
struct Token {
  TokenKind kind = TokenKind::Text;
  size_t begin = 0;
  size_t end = 0;
  engine::Color color;
  float size = 0.0f;
  bool active = false;  // a tag with a partner; inactive tags are text
};

// `at` must not exceed text.size(), or the unsigned subtraction wraps round.
bool StartsWith(std::u32string_view text, size_t at, std::string_view ascii) {
  if (text.size() - at < ascii.size()) return false;
  for (size_t i = 0; i < ascii.size(); ++i) {
    if (text[at + i] != static_cast<char32_t>(ascii[i])) return false;
  }
  return true;
}

// The value of `<name=value>` starting at `at` (just after '='), and the
// index just past '>'. Values are short ASCII; anything else is no tag.
std::optional<std::pair<std::string, size_t>> TagValue(std::u32string_view text, size_t at) {
  constexpr size_t kMaxValue = 16;
  std::string value;
  for (size_t i = at; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == '>') return std::make_pair(value, i + 1);
    // Stopping at '<' lets a tag inside a broken one still be found: in "<color=<size=20>" the
    // first part is literal and the size tag is read on its own.
    if (c == '<' || c > 0x7E || c < 0x21 || value.size() >= kMaxValue) return std::nullopt;
    value.push_back(static_cast<char>(c));
  }
  return std::nullopt;
}

// Only the lengths of #rrggbb and #rrggbbaa pass; the digits are left to FromHex.
std::optional<engine::Color> ParseColorValue(const std::string& v) {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  return engine::Color::FromHex(v);
}

std::optional<float> ParseSizeValue(const std::string& v) {
  if (v.empty()) return std::nullopt;
  // Only digits and dots get through, since from_chars would also take "1e2" or "inf". A value
  // like "1.2.3" passes here but is refused below, because parsing stops at the second dot.
  for (char c : v) {
    if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;
  }
  float size = 0.0f;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  if (!(size > 0.0f) || size > kMaxRichTextSize) return std::nullopt;
  return size;
}

// A tag at `at` (text[at] == '<'), or nothing when the text there is literal.
std::optional<Token> ParseTag(std::u32string_view text, size_t at) {
  Token t;
  t.begin = at;
  if (StartsWith(text, at, "</color>")) {
    t.kind = TokenKind::CloseColor;
    t.end = at + 8;
    return t;
  }
  if (StartsWith(text, at, "</size>")) {
    t.kind = TokenKind::CloseSize;
    t.end = at + 7;
    return t;
  }
  if (StartsWith(text, at, "<color=")) {
    const auto value = TagValue(text, at + 7);
    if (!value) return std::nullopt;
    const auto color = ParseColorValue(value->first);
    if (!color) return std::nullopt;
    t.kind = TokenKind::OpenColor;
    t.color = *color;
    t.end = value->second;
    return t;
  }
  if (StartsWith(text, at, "<size=")) {
    const auto value = TagValue(text, at + 6);
    if (!value) return std::nullopt;
    const auto size = ParseSizeValue(value->first);
    if (!size) return std::nullopt;
    t.kind = TokenKind::OpenSize;
    t.size = *size;
    t.end = value->second;
    return t;
  }
  return std::nullopt;
}

// The tokens cover the text in order, without gaps or overlaps. A '<' that starts no valid tag
// stays inside the surrounding text piece.
std::vector<Token> Tokenize(std::u32string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  auto flushText = [&](size_t upTo) {
    if (upTo > textStart) tokens.push_back(Token{TokenKind::Text, textStart, upTo, {}, 0.0f, false});
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (auto tag = ParseTag(text, i)) {
        flushText(i);
        tokens.push_back(*tag);
        i = tag->end;
        textStart = i;
        continue;
      }
    }
    ++i;
  }
  flushText(text.size());
  return tokens;
}

// Pairs each closing tag with the innermost open tag, which must be of the
// same kind; crossed or unpaired tags stay inactive.
void MatchTags(std::vector<Token>& tokens) {
  // Indices of opening tags still waiting for a partner, innermost last.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == TokenKind::OpenColor || t.kind == TokenKind::OpenSize) {
      open.push_back(i);
      continue;
    }
    if (t.kind == TokenKind::Text) continue;
    const TokenKind wanted = t.kind == TokenKind::CloseColor ? TokenKind::OpenColor : TokenKind::OpenSize;
    // A closing tag that does not fit the innermost open one is skipped and leaves the stack
    // alone. In "<color=#ff0000>a<size=20>b</color>" the size tag is on top when </color> comes,
    // so all three tags stay text.
    if (!open.empty() && tokens[open.back()].kind == wanted) {
      tokens[open.back()].active = true;
      t.active = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::vector<StyledRun> ParseRichText(std::u32string_view text, const TextStyle& base) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);

  std::vector<StyledRun> runs;
  // The base style stays at the bottom: an active closing tag pops only what its active partner
  // pushed.
  std::vector<TextStyle> styles{base};
  auto append = [&](std::u32string_view piece) {
    if (piece.empty()) return;
    // Joining here keeps neighbouring runs different in style, also where a literal tag meets
    // plain text or an empty pair such as "<size=20></size>" lies between two pieces.
    if (!runs.empty() && runs.back().style == styles.back()) {
      runs.back().text.append(piece);
    } else {
      runs.push_back(StyledRun{std::u32string(piece), styles.back()});
    }
  };
  for (const Token& t : tokens) {
    const std::u32string_view source = text.substr(t.begin, t.end - t.begin);
    if (t.kind == TokenKind::Text || !t.active) {
      append(source);
      continue;
    }
    switch (t.kind) {
      case TokenKind::OpenColor: {
        TextStyle s = styles.back();
        s.color = t.color;
        styles.push_back(s);
        break;
      }
      case TokenKind::OpenSize: {
        // Starting from a copy of the current style keeps what the outer tags set, so a size tag
        // inside a colour tag keeps the colour.
        TextStyle s = styles.back();
        s.size = t.size;
        styles.push_back(s);
        break;
      }
      default:
        styles.pop_back();
        break;
    }
  }
  return runs;
}

// Each run owns its text, so the result does not depend on the decoded string.
std::vector<StyledRun> ParseRichText(std::string_view utf8, const TextStyle& base) {
  return ParseRichText(DecodeUtf8(utf8), base);
}

}  // namespace app
