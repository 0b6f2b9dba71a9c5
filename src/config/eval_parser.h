#pragma once
// The condition language's reader: tokenises and evaluates in one pass over
// the (already rewritten) text, against a set of named slots. Types are
// checked on every branch, so a condition's errors do not depend on the
// values it meets. Throws NewLogic::eval::EvalError.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NewLogic::eval {

struct EvalSlot {
  enum class Type { Bool, Int };
  std::string name;  // as given; matched without regard to case
  Type type = Type::Int;
  bool boolValue = false;
  int64_t intValue = 0;
};

// Evaluates `text` over `slots`; the result must be a truth value.
// `reservedName` names a slot that exists but may not be used (RESULT).
bool EvaluateCondition(std::string_view text, const std::vector<EvalSlot>& slots, std::string_view reservedName,
                       int maxDepth);

// ASCII letter case folding, as names and keywords use it.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace NewLogic::eval
