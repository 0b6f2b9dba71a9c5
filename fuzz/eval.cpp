// Fuzzes the condition language. The first bytes choose the values, the
// rest is the condition.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/eval_utils.h"
#include "engine/core/log.h"

// Evaluates the input as a condition against a small set of named values and traps if a failure
// comes back without an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoEnabled(false);
  NewLogic::eval::EvalValues values = {{"totalGames", 7}, {"rateShowed", false}, {"big", int64_t{1} << 40}};
  if (size > 0) {
    // The remainder picks one extra value or none: for "abcdef", 'a' is 97, 97 % 4 is 1, and "s"
    // becomes "abcd".
    switch (data[0] % 4) {
      case 0:
        values.emplace_back("d", static_cast<double>(data[0]) * 1e7);
        break;
      case 1:
        values.emplace_back("s", std::string(reinterpret_cast<const char*>(data), size > 4 ? 4 : size));
        break;
      case 2:
        values.emplace_back("RAND", 1);
        break;
      default:
        break;
    }
  }
  // The byte that picked the value stays in the condition.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = NewLogic::eval::EvalUtils::TryEvalExpression(text, values);
  if (!result.ok && result.error.empty()) __builtin_trap();
  return 0;
}
