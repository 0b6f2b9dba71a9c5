/*
 * Reads a condition and evaluates it in the same pass, without building a tree. Parser keeps one
 * token of lookahead in tok_: Advance lexes the next one from text_, and the Parse methods, one
 * per precedence level, consume tokens and return a Value. Control runs from EvaluateCondition
 * through Run down to ParsePrimary, which takes literals directly and names through Lookup. Both
 * sides of And and Or are parsed and type-checked whatever their values, so a wrong name is found
 * even where the result is already decided. Failures leave as EvalError, with a position when they
 * are syntax errors.
 */
#include "config/eval_parser.h"

#include <charconv>
#include <cmath>

#include "config/eval_utils.h"

namespace NewLogic::eval {
namespace {

enum class Tok { End, Name, Int, Real, Text, True, False, And, Or, Not, LParen, RParen, Minus, Cmp };
enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// For a bracketed name, text is a view into this token's own owned string, so it is valid only
// until the token is replaced; for words and numbers it points into the source.
struct Token {
  Tok kind = Tok::End;
  std::size_t pos = 0;    // 1-based, for messages
  std::string_view text;  // name, or the source of a literal
  std::string owned;      // unescaped text of [names] and 'literals'
  int64_t i = 0;
  double d = 0;
  Cmp cmp = Cmp::Eq;
};

// The field that matches type holds the value; the others keep their defaults. Slots yield only
// Bool and Int, so Real and Text come from literals alone.
struct Value {
  enum class Type { Bool, Int, Real, Text } type = Type::Bool;
  bool b = false;
  int64_t i = 0;
  double d = 0;
  std::string s;
};

const char* TypeName(Value::Type t) {
  switch (t) {
    case Value::Type::Bool:
      return "a truth value";
    case Value::Type::Int:
      return "an integer";
    case Value::Type::Real:
      return "a decimal number";
    case Value::Type::Text:
      return "a text";
  }
  return "?";
}

const char* CmpText(Cmp c) {
  switch (c) {
    case Cmp::Eq:
      return "=";
    case Cmp::Ne:
      return "<>";
    case Cmp::Lt:
      return "<";
    case Cmp::Le:
      return "<=";
    case Cmp::Gt:
      return ">";
    case Cmp::Ge:
      return ">=";
  }
  return "?";
}

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

// Three-way order built from < alone: -1, 0 or 1, the form Decide expects.
template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Turns a three-way order into the answer for one operator: 2 <= 5 gives order -1, and -1 <= 0
// makes it true.
bool Decide(Cmp c, int order) {
  switch (c) {
    case Cmp::Eq:
      return order == 0;
    case Cmp::Ne:
      return order != 0;
    case Cmp::Lt:
      return order < 0;
    case Cmp::Le:
      return order <= 0;
    case Cmp::Gt:
      return order > 0;
    case Cmp::Ge:
      return order >= 0;
  }
  return false;
}

// Integers and decimals compare by value; long double holds both exactly
// (64-bit mantissa on x86, wider elsewhere).
int NumberOrder(const Value& a, const Value& b) {
  // Two integers are compared as they are; conversion is needed only when a decimal takes part.
  if (a.type == Value::Type::Int && b.type == Value::Type::Int) return Order(a.i, b.i);
  const long double x = a.type == Value::Type::Int ? static_cast<long double>(a.i) : a.d;
  const long double y = b.type == Value::Type::Int ? static_cast<long double>(b.i) : b.d;
  return Order(x, y);
}

class Parser {
 public:
  Parser(std::string_view text, const std::vector<EvalSlot>& slots, std::string_view reserved, int maxDepth)
      : text_(text), slots_(slots), reserved_(reserved), maxDepth_(maxDepth) {
    // Loads the first token, since the Parse methods expect tok_ to be filled already. A bad first
    // token therefore throws from the constructor.
    Advance();
  }

  // Empty text fails in ParsePrimary, because End is not a value. The check for leftover tokens
  // comes before the type check, so "1 2" is a syntax error rather than a complaint about an
  // integer result.
  bool Run() {
    Value v = ParseOr(0);
    if (tok_.kind != Tok::End) Fail("unexpected " + Describe(tok_));
    if (v.type != Value::Type::Bool) {
      throw EvalError(EvalErrorKind::Type, std::string("the condition is ") + TypeName(v.type) + ", not a truth value");
    }
    return v.b;
  }

 private:
  // The position is that of the current token's first byte, so an unclosed literal is reported at
  // its opening quote. It counts in the text given to the parser, that is, after any rewriting.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EvalError(EvalErrorKind::Syntax, "syntax error at position " + std::to_string(tok_.pos) + ": " + what);
  }

  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case Tok::End:
        return "end of condition";
      case Tok::Name:
        return "name '" + std::string(t.text) + "'";
      case Tok::Int:
      case Tok::Real:
        return "number " + std::string(t.text);
      case Tok::Text:
        return "text literal";
      case Tok::True:
        return "'true'";
      case Tok::False:
        return "'false'";
      case Tok::And:
        return "'And'";
      case Tok::Or:
        return "'Or'";
      case Tok::Not:
        return "'Not'";
      case Tok::LParen:
        return "'('";
      case Tok::RParen:
        return "')'";
      case Tok::Minus:
        return "'-'";
      case Tok::Cmp:
        return std::string("'") + CmpText(t.cmp) + "'";
    }
    return "?";
  }

  void Advance() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
      ++at_;
    }
    // The reset drops the old token's strings, so callers must take what they need before
    // advancing. Its kind is End by default, which makes a call at the end of the text yield End
    // again.
    tok_ = Token{};
    tok_.pos = at_ + 1;
    if (at_ >= text_.size()) return;
    const char c = text_[at_];
    if (IsNameStart(c)) return LexWord();
    // A dot starts a number only when a digit follows: ".5" is a number, a lone "." ends up as an
    // unexpected character.
    if (IsDigit(c) || (c == '.' && at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]))) return LexNumber();
    switch (c) {
      case '\'':
        return LexText();
      case '[':
        return LexBracketName();
      case '(':
        tok_.kind = Tok::LParen;
        ++at_;
        return;
      case ')':
        tok_.kind = Tok::RParen;
        ++at_;
        return;
      case '-':
        tok_.kind = Tok::Minus;
        ++at_;
        return;
      case '=':
        SetCmp(Cmp::Eq, 1);
        return;
      case '<':
        // The two-character operators must be tried first, or "<>" would split into "<" and ">".
        if (Peek(1) == '>') return SetCmp(Cmp::Ne, 2);
        if (Peek(1) == '=') return SetCmp(Cmp::Le, 2);
        return SetCmp(Cmp::Lt, 1);
      case '>':
        if (Peek(1) == '=') return SetCmp(Cmp::Ge, 2);
        return SetCmp(Cmp::Gt, 1);
      default:
        break;
    }
    // Made unsigned so that bytes from 128 up print as positive numbers. Only printable ASCII is
    // quoted in the message; a byte such as 0xC3 is shown as 195.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) Fail(std::string("unexpected character '") + c + "'");
    Fail("unexpected byte " + std::to_string(u));
  }

  // Past the end this gives '\0', which matches no operator character, so a trailing "<" lexes as
  // a plain less-than.
  char Peek(std::size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

  void SetCmp(Cmp cmp, std::size_t length) {
    tok_.kind = Tok::Cmp;
    tok_.cmp = cmp;
    at_ += length;
  }

  // Takes the longest run of name characters before testing for keywords, so "android" stays a
  // name and is not read as "and" plus a rest.
  void LexWord() {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    tok_.text = text_.substr(start, at_ - start);
    if (EqualsIgnoreCase(tok_.text, "and")) tok_.kind = Tok::And;
    else if (EqualsIgnoreCase(tok_.text, "or")) tok_.kind = Tok::Or;
    else if (EqualsIgnoreCase(tok_.text, "not")) tok_.kind = Tok::Not;
    else if (EqualsIgnoreCase(tok_.text, "true")) tok_.kind = Tok::True;
    else if (EqualsIgnoreCase(tok_.text, "false")) tok_.kind = Tok::False;
    else tok_.kind = Tok::Name;
  }

  // Lexes without a sign; ParsePrimary handles the minus. A dot or an exponent makes the number a
  // decimal even if its value is whole: "5." and "1e3" are both Real.
  void LexNumber() {
    const std::size_t start = at_;
    bool real = false;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    if (at_ < text_.size() && text_[at_] == '.') {
      real = true;
      ++at_;
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      std::size_t e = at_ + 1;
      if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
      // The exponent is taken only if a digit follows. In "1e" the number ends after 1, and "e"
      // becomes a separate name that the grammar then rejects.
      if (e < text_.size() && IsDigit(text_[e])) {
        real = true;
        at_ = e;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
      }
    }
    tok_.text = text_.substr(start, at_ - start);
    const char* first = tok_.text.data();
    const char* last = first + tok_.text.size();
    if (!real) {
      const auto [end, ec] = std::from_chars(first, last, tok_.i);
      if (ec == std::errc() && end == last) {
        tok_.kind = Tok::Int;
        return;
      }
      // Too large for 64 bits: keep it as a decimal number.
    }
    // Reached by decimals and by integers that did not fit: 9223372036854775808 becomes a Real
    // here. A number beyond the range of double, such as 1e999, is an error.
    const auto [end, ec] = std::from_chars(first, last, tok_.d);
    if (ec != std::errc() || end != last || !std::isfinite(tok_.d))
      Fail("number " + std::string(tok_.text) + " out of range");
    tok_.kind = Tok::Real;
  }

  void LexText() {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) Fail("text literal without its closing quote");
      const char c = text_[at_++];
      if (c == '\'') {
        // A doubled quote stands for one quote and the literal goes on: 'it''s' yields it's. Any
        // other quote closes it.
        if (at_ < text_.size() && text_[at_] == '\'') {
          tok_.owned += '\'';
          ++at_;
          continue;
        }
        break;
      }
      tok_.owned += c;
    }
    tok_.kind = Tok::Text;
  }

  // A bracketed name skips the keyword test in LexWord, so [And] can refer to a slot called And. A
  // backslash takes the next character literally: [a\]b] is the name a]b.
  void LexBracketName() {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) Fail("name without its closing ']'");
      const char c = text_[at_++];
      if (c == ']') break;
      if (c == '\\' && at_ < text_.size()) {
        tok_.owned += text_[at_++];
        continue;
      }
      tok_.owned += c;
    }
    if (tok_.owned.empty()) Fail("empty name []");
    tok_.kind = Tok::Name;
    // Set only once owned is complete, because appending could move its buffer and leave the view
    // dangling.
    tok_.text = tok_.owned;
  }

  // Bounds the recursion, and with it the stack a long condition can use. Depth is passed as an
  // argument, so it counts nesting and not the number of groups: "(a) And (b)" reaches only 1.
  // With a limit of 64, the 65th nested level fails.
  void Enter(int depth) const {
    if (depth > maxDepth_) Fail("nested more than " + std::to_string(maxDepth_) + " levels deep");
  }

  static void RequireBool(const Value& v, const char* op) {
    if (v.type != Value::Type::Bool) {
      throw EvalError(EvalErrorKind::Type, std::string(op) + " needs truth values, not " + TypeName(v.type));
    }
  }

  // A lone operand passes through with its type unchanged, so that "3" inside "(3) = 3" still
  // works; truth values are demanded only once an Or is present.
  Value ParseOr(int depth) {
    Value left = ParseAnd(depth);
    while (tok_.kind == Tok::Or) {
      Advance();
      const Value right = ParseAnd(depth);
      RequireBool(left, "Or");
      RequireBool(right, "Or");
      // The right side has already been evaluated here, so this short circuit skips no checks:
      // "true Or x" still throws if x is unknown.
      left.b = left.b || right.b;
    }
    return left;
  }

  // Being called from ParseOr makes And bind tighter: "a Or b And c" is a Or (b And c).
  Value ParseAnd(int depth) {
    Value left = ParseNot(depth);
    while (tok_.kind == Tok::And) {
      Advance();
      const Value right = ParseNot(depth);
      RequireBool(left, "And");
      RequireBool(right, "And");
      left.b = left.b && right.b;
    }
    return left;
  }

  // Takes a whole comparison as its operand, so "Not a = b" means Not (a = b). Repeated Nots
  // recurse and each counts as a level.
  Value ParseNot(int depth) {
    if (tok_.kind != Tok::Not) return ParseComparison(depth);
    // Checked before advancing, so the error points at the Not that went too deep.
    Enter(depth + 1);
    Advance();
    Value v = ParseNot(depth + 1);
    RequireBool(v, "Not");
    v.b = !v.b;
    return v;
  }

  // Chains run left to right: "1 < 2 = true" compares the truth value of 1 < 2 with true, while "1
  // < 2 < 3" is a type error. Operands are primaries, so a Not on the right side needs
  // parentheses.
  Value ParseComparison(int depth) {
    Value left = ParsePrimary(depth);
    while (tok_.kind == Tok::Cmp) {
      const Cmp cmp = tok_.cmp;
      Advance();
      const Value right = ParsePrimary(depth);
      left = Compare(left, cmp, right);
    }
    return left;
  }

  static Value Compare(const Value& a, Cmp cmp, const Value& b) {
    using T = Value::Type;
    const bool aNum = a.type == T::Int || a.type == T::Real;
    const bool bNum = b.type == T::Int || b.type == T::Real;
    int order = 0;
    if (aNum && bNum) {
      order = NumberOrder(a, b);
    } else if (a.type == T::Bool && b.type == T::Bool) {
      if (cmp != Cmp::Eq && cmp != Cmp::Ne) {
        throw EvalError(EvalErrorKind::Type,
                        std::string("truth values compare only with = and <>, not ") + CmpText(cmp));
      }
      // Truth values have no order; 1 here only means "different", which suffices for = and <>.
      order = a.b == b.b ? 0 : 1;
    } else if (a.type == T::Text && b.type == T::Text) {
      // Compares byte by byte, so letter case counts here, unlike in names.
      order = a.s.compare(b.s);
    } else {
      throw EvalError(EvalErrorKind::Type,
                      std::string("cannot compare ") + TypeName(a.type) + " with " + TypeName(b.type));
    }
    Value r;
    r.type = T::Bool;
    r.b = Decide(cmp, order);
    return r;
  }

  // On return tok_ is the token after the value. The parenthesis case returns early because it has
  // already stepped past its ")".
  Value ParsePrimary(int depth) {
    Value v;
    switch (tok_.kind) {
      case Tok::LParen: {
        Enter(depth + 1);
        Advance();
        v = ParseOr(depth + 1);
        if (tok_.kind != Tok::RParen) Fail("expected ')' but found " + Describe(tok_));
        Advance();
        return v;
      }
      case Tok::True:
      case Tok::False:
        v.type = Value::Type::Bool;
        v.b = tok_.kind == Tok::True;
        break;
      case Tok::Int:
        v.type = Value::Type::Int;
        v.i = tok_.i;
        break;
      case Tok::Real:
        v.type = Value::Type::Real;
        v.d = tok_.d;
        break;
      case Tok::Text:
        v.type = Value::Type::Text;
        v.s = std::move(tok_.owned);
        break;
      // The minus belongs to a literal only: "-5" is accepted, "-x" and "--5" are not.
      case Tok::Minus: {
        Advance();
        if (tok_.kind == Tok::Int) {
          v.type = Value::Type::Int;
          // -(INT64_MIN) would overflow; such a literal lexes as decimal anyway.
          v.i = -tok_.i;
        } else if (tok_.kind == Tok::Real) {
          v.type = Value::Type::Real;
          v.d = -tok_.d;
        } else {
          Fail("'-' must be followed by a number");
        }
        break;
      }
      case Tok::Name:
        // Looked up before the Advance below, which would destroy the string a bracketed name
        // points into.
        v = Lookup(tok_.text);
        break;
      default:
        Fail("expected a value but found " + Describe(tok_));
    }
    Advance();
    return v;
  }

  // The reserved name is tested first, so it gets its own message whether or not a slot carries
  // it. The first matching slot wins, so callers should pass names that are unique regardless of
  // case.
  Value Lookup(std::string_view name) const {
    if (!reserved_.empty() && EqualsIgnoreCase(name, reserved_)) {
      throw EvalError(EvalErrorKind::UnknownName, std::string(reserved_) + " cannot be used inside a condition");
    }
    for (const EvalSlot& slot : slots_) {
      if (!EqualsIgnoreCase(slot.name, name)) continue;
      Value v;
      if (slot.type == EvalSlot::Type::Bool) {
        v.type = Value::Type::Bool;
        v.b = slot.boolValue;
      } else {
        v.type = Value::Type::Int;
        v.i = slot.intValue;
      }
      return v;
    }
    throw EvalError(EvalErrorKind::UnknownName, "unknown name '" + std::string(name) + "'");
  }

  // The text, the slots and the reserved name are borrowed and must outlive the parser.
  std::string_view text_;
  const std::vector<EvalSlot>& slots_;
  std::string_view reserved_;
  int maxDepth_;
  // Index of the first byte not yet lexed, just past tok_.
  std::size_t at_ = 0;
  Token tok_;
};

}  // namespace

// Folds only A to Z, independent of the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool EvaluateCondition(std::string_view text, const std::vector<EvalSlot>& slots, std::string_view reservedName,
                       int maxDepth) {
  Parser parser(text, slots, reservedName, maxDepth);
  return parser.Run();
}

}  // namespace NewLogic::eval
