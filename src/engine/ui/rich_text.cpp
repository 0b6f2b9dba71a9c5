/*
 * Splits marked-up text into spans that each have one style. Tokenize cuts the source into text
 * and tag tokens, Pair marks the tags that match up, and ParseRichText walks the tokens with a
 * stack of styles. Tags that are unknown, malformed or unpaired come out as ordinary text, so no
 * input counts as an error.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

enum class TagType { Color, Size, Bold, Italic };

// The range is half open and is kept for tags as well, so that an unpaired one can be shown
// exactly as it was written.
struct Token {
  bool isTag = false;
  bool closing = false;
  bool active = false;  // a tag that pairs up and takes effect
  TagType type = TagType::Bold;
  Color color;
  float size = 0.0f;
  size_t begin = 0, end = 0;  // source bytes
};

// Names match exactly, in lower case only; `out` is left alone when none does.
bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
      {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
      {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
      {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
  };
  for (const Named& n : kNames) {
    if (name == n.name) {
      // The casts keep the low eight bits: orange, 0xffa500, gives 0xff, 0xa5 and 0x00.
      out = Color::FromRGBA8(static_cast<uint8_t>(n.rgb >> 16), static_cast<uint8_t>(n.rgb >> 8),
                             static_cast<uint8_t>(n.rgb));
      return true;
    }
  }
  return false;
}

bool ParseColorValue(std::string_view v, Color& out) {
  // Quotes come off only as a pair; the length test keeps a lone quote, which is both front and
  // back, from counting as one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    auto c = Color::FromHex(v);
    if (!c) return false;
    out = *c;
    return true;
  }
  return NamedColor(v, out);
}

bool ParseSizeValue(std::string_view v, float& out) {
  if (v.empty() || v.size() > 12) return false;
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The whole value must be a number, so "24px" is refused, and so is "+24", because from_chars
  // takes no plus sign.
  if (ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(value)) return false;
  if (value < 1.0f || value > kMaxRichTextSize) return false;
  out = value;
  return true;
}

// Reads a tag starting at text[i] == '<'; false when it is not one we know.
bool ReadTag(std::string_view text, size_t i, Token& tag) {
  // Tags are short: look no further than that, so a text full of '<' stays linear.
  constexpr size_t kMaxBody = 64;
  // Cutting only the tail keeps positions absolute. With i = 10 the search covers bytes 11 to 75,
  // which leaves room for a body of 64 bytes and its '>'.
  const size_t close = text.substr(0, std::min(text.size(), i + kMaxBody + 2)).find('>', i + 1);
  if (close == std::string_view::npos) return false;
  std::string_view body = text.substr(i + 1, close - i - 1);
  if (body.empty()) return false;
  // The fields are filled before the name is known, so after a false return the token is half
  // written and must be discarded.
  tag.isTag = true;
  tag.begin = i;
  tag.end = close + 1;
  tag.closing = body.front() == '/';
  if (tag.closing) body.remove_prefix(1);
  std::string_view name = body;
  std::string_view value;
  if (const size_t eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  }
  if (name == "b" || name == "i") {
    // The value is empty for both "b" and "b=", so the '=' is looked for separately to refuse the
    // second.
    if (!value.empty() || body.find('=') != std::string_view::npos) return false;
    tag.type = name == "b" ? TagType::Bold : TagType::Italic;
    return true;
  }
  if (name == "color") {
    tag.type = TagType::Color;
    if (tag.closing) return value.empty() && body.find('=') == std::string_view::npos;
    // An opening tag without a value fails here, so a bare "<color>" stays text.
    return ParseColorValue(value, tag.color);
  }
  if (name == "size") {
    tag.type = TagType::Size;
    if (tag.closing) return value.empty() && body.find('=') == std::string_view::npos;
    return ParseSizeValue(value, tag.size);
  }
  return false;
}

struct Style {
  bool hasColor = false;
  Color color;
  bool hasSize = false;
  float size = 0.0f;
  bool bold = false;
  bool italic = false;
  // Colour and size are compared only when set, so an unused value does not split a span.
  bool Same(const RichSpan& s) const {
    return hasColor == s.hasColor && (!hasColor || color == s.color) && hasSize == s.hasSize &&
           (!hasSize || size == s.size) && bold == s.bold && italic == s.italic;
  }
};

// Joins text to the previous span when the style is equal, so an unpaired tag shown as text does
// not break up its surroundings.
void Append(std::vector<RichSpan>& out, const Style& style, std::string_view text) {
  if (text.empty()) return;
  if (!out.empty() && style.Same(out.back())) {
    out.back().text.append(text);
    return;
  }
  RichSpan span;
  span.text.assign(text);
  span.hasColor = style.hasColor;
  span.color = style.color;
  span.hasSize = style.hasSize;
  span.size = style.size;
  span.bold = style.bold;
  span.italic = style.italic;
  out.push_back(std::move(span));
}

// After a '<' that starts no known tag the scan moves on by one byte only, so "<<b>" gives the
// text "<" followed by a bold tag.
void Tokenize(std::string_view text, std::vector<Token>& tokens) {
  size_t i = 0;
  size_t textStart = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      Token tag;
      if (ReadTag(text, i, tag)) {
        if (textStart < i) tokens.push_back({false, false, false, TagType::Bold, {}, 0.0f, textStart, i});
        tokens.push_back(tag);
        i = tag.end;
        textStart = i;
        continue;
      }
    }
    ++i;
  }
  if (textStart < text.size()) tokens.push_back({false, false, false, TagType::Bold, {}, 0.0f, textStart, text.size()});
}

// Pairs the tags: a closing tag closes the innermost open tag of its type
// only when that tag is the innermost open tag of all.
void Pair(std::vector<Token>& tokens) {
  // Holds token indices, innermost last. In "<b><i>x</b></i>" the "</b>" meets an open italic tag
  // and stays text, then "</i>" pairs up and "<b>" is left open: the result is a plain "<b>" and
  // an italic "x</b>".
  std::vector<size_t> open;
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(k);
      continue;
    }
    if (!open.empty() && tokens[open.back()].type == t.type) {
      tokens[open.back()].active = true;
      t.active = true;
      open.pop_back();
    }
  }
}

}  // namespace

void ParseRichText(std::string_view text, std::vector<RichSpan>& out) {
  out.clear();
  if (text.find('<') == std::string_view::npos) {
    Append(out, Style{}, text);
    return;
  }
  std::vector<Token> tokens;
  Tokenize(text, tokens);
  Pair(tokens);
  // The bottom entry is the plain style. Active tags nest properly after Pair, so a closing tag
  // can pop without checking its type.
  std::vector<Style> stack{Style{}};
  for (const Token& t : tokens) {
    const std::string_view source = text.substr(t.begin, t.end - t.begin);
    if (!t.isTag || !t.active) {
      Append(out, stack.back(), source);
      continue;
    }
    if (t.closing) {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    // Starts from a copy of the enclosing style, so nested tags add up and a pop brings back the
    // style outside.
    Style s = stack.back();
    switch (t.type) {
      case TagType::Color:
        s.hasColor = true;
        s.color = t.color;
        break;
      case TagType::Size:
        s.hasSize = true;
        s.size = t.size;
        break;
      case TagType::Bold:
        s.bold = true;
        break;
      case TagType::Italic:
        s.italic = true;
        break;
    }
    stack.push_back(s);
  }
}

// Goes through the full parse, so tags that would be shown as text are kept here too.
std::string StripRichText(std::string_view text) {
  std::vector<RichSpan> spans;
  ParseRichText(text, spans);
  std::string out;
  for (const RichSpan& s : spans) out += s.text;
  return out;
}

}  // namespace engine
