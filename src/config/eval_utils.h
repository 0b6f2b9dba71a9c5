#pragma once
// Conditions from the remote configuration ("totalGames >= 6 && !rateShowed")
// decided against named values the caller supplies. The text is first
// rewritten by plain substitution ("&&" -> "And", "||" -> "Or", "!" -> "Not "),
// then read by a small recursive-descent parser of this language:
//   names      letters, digits, '_' (not starting with a digit), or [any text]
//   literals   123, 4.5, 'text' ('' is a quote), true, false
//   compare    =  <>  <  <=  >  >=   (numbers by value; truth values: = <> only;
//                                     texts: ordinal)
//   logic      Not x, x And y, x Or y; parentheses group
// Precedence, tightest first: comparison, Not, And, Or. Keywords and names
// ignore letter case. RAND is a fresh draw from 0 to 99 on every call.
//
// EvalExpression throws EvalError; TryEvalExpression reports the same
// failures as a result, for callers where exceptions must not escape (the
// frame loop).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace NewLogic::eval {

// A truth value, a 64-bit integer, or something taken as a 32-bit integer
// (an int32, a double rounded half to even, or decimal text).
using EvalValue = std::variant<bool, int32_t, int64_t, double, std::string>;
// Named values in the order they are logged and stored.
using EvalValues = std::vector<std::pair<std::string, EvalValue>>;

enum class EvalErrorKind {
  NullExpression,
  Syntax,       // includes nesting past the depth limit
  UnknownName,  // a name that is not among the values (or RESULT)
  BadValue,     // a value that does not convert to its slot's type
  NameClash,    // a value named RAND or RESULT, or two names equal but for case
  Type,         // e.g. a truth value compared with a number; a non-boolean result
};

const char* EvalErrorKindName(EvalErrorKind kind);

class EvalError : public std::runtime_error {
 public:
  EvalError(EvalErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  EvalErrorKind kind() const { return kind_; }

 private:
  EvalErrorKind kind_;
};

struct EvalResult {
  bool ok = false;
  bool value = false;
  EvalErrorKind kind = EvalErrorKind::Syntax;  // when !ok
  std::string error;                           // when !ok
};

class EvalUtils {
 public:
  // Nesting of parentheses and Not deeper than this is a syntax error.
  static constexpr int kMaxDepth = 64;
  // Longer conditions are refused as syntax errors.
  static constexpr std::size_t kMaxLength = 64 * 1024;

  static bool EvalExpression(const char* expression, const EvalValues& values);
  static bool EvalExpression(const std::string& expression, const EvalValues& values);

  static EvalResult TryEvalExpression(const char* expression, const EvalValues& values) noexcept;
  static EvalResult TryEvalExpression(const std::string& expression, const EvalValues& values) noexcept;
};

}  // namespace NewLogic::eval
