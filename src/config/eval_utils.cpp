/*
 * Prepares a condition and its named values for the parser and turns failures into either
 * exceptions or results. EvalExpression checks the length, rewrites the operators, converts the
 * values to slots and then calls EvaluateCondition, so a bad value is reported ahead of a syntax
 * error. The TryEvalExpression overloads wrap that path and translate what it throws into an
 * EvalResult.
 */
#include "config/eval_utils.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <new>

#include "config/eval_parser.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace NewLogic::eval {
namespace {

// Plain substitution that ignores context, in this order.
std::string Rewrite(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  // One left-to-right pass gives the same result as the three whole-text
  // replacements in sequence: none of the replacements contains a pattern.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a pair is replaced; a single '&' is copied and left for the parser to reject.
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
      out += "And";
      ++i;
    } else if (text[i] == '|' && i + 1 < text.size() && text[i + 1] == '|') {
      out += "Or";
      ++i;
    } else if (text[i] == '!') {
      // The trailing space keeps the keyword apart from what follows: "!x" becomes "Not x" and not
      // the single name "Notx".
      out += "Not ";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ValueText(const EvalValue& value) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      char buffer[64];
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
      return ec == std::errc() ? std::string(buffer, end) : std::string("?");
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

[[noreturn]] void BadValue(const std::string& name, const EvalValue& value) {
  throw EvalError(EvalErrorKind::BadValue,
                  "value of '" + name + "' (" + ValueText(value) + ") does not convert to a 32-bit integer");
}

// Expects an int32, a double or text. The caller must handle bool and int64 first, since std::get
// would throw on them.
int64_t ToInt32(const std::string& name, const EvalValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) {
    // Round half to even, as the platform's integer conversion does.
    const double r = std::nearbyint(*d);
    // The range is tested after rounding, so 2147483647.4 passes and 2147483647.5 does not. The
    // test must precede the cast, which is undefined for NaN, infinities and values out of range.
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) BadValue(name, value);
    return static_cast<int64_t>(r);
  }
  const std::string& s = std::get<std::string>(value);
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  if (b < e && s[b] == '+') ++b;  // from_chars takes '-' but not '+'
  int32_t parsed = 0;
  const auto [end, ec] = std::from_chars(s.data() + b, s.data() + e, parsed);
  // Refuses blank text, overflow and anything left after the digits: " +7 " gives 7, while "4.5"
  // and "12a" fail.
  if (b == e || ec != std::errc() || end != s.data() + e) BadValue(name, value);
  return parsed;
}

// Keeps the caller's order and adds RAND last. Names must be unique regardless of case, because
// the parser's lookup ignores case and would otherwise silently use the first.
std::vector<EvalSlot> BuildSlots(const EvalValues& values) {
  std::vector<EvalSlot> slots;
  slots.reserve(values.size() + 1);
  for (const auto& [name, value] : values) {
    if (EqualsIgnoreCase(name, "RAND") || EqualsIgnoreCase(name, "RESULT")) {
      throw EvalError(EvalErrorKind::NameClash, "the name '" + name + "' is taken by the evaluator");
    }
    for (const EvalSlot& other : slots) {
      if (EqualsIgnoreCase(other.name, name)) {
        throw EvalError(EvalErrorKind::NameClash,
                        "the names '" + other.name + "' and '" + name + "' differ only in case");
      }
    }
    // Logged before conversion, so a value that fails to convert still appears in the log.
    engine::Log::Info("key=" + name + ", value=" + ValueText(value));
    EvalSlot slot;
    slot.name = name;
    if (const auto* b = std::get_if<bool>(&value)) {
      slot.type = EvalSlot::Type::Bool;
      slot.boolValue = *b;
    } else if (const auto* l = std::get_if<int64_t>(&value)) {
      // Kept at its full 64 bits; the types handled below must fit into 32.
      slot.intValue = *l;
    } else {
      slot.intValue = ToInt32(name, value);
    }
    slots.push_back(std::move(slot));
  }
  // Drawn once per call, after the values have passed, so each RAND in one condition sees the same
  // number.
  EvalSlot rand;
  rand.name = "RAND";
  rand.intValue = engine::Random::Range(0, 100);
  slots.push_back(std::move(rand));
  return slots;
}

}  // namespace

const char* EvalErrorKindName(EvalErrorKind kind) {
  switch (kind) {
    case EvalErrorKind::NullExpression:
      return "NullExpression";
    case EvalErrorKind::Syntax:
      return "Syntax";
    case EvalErrorKind::UnknownName:
      return "UnknownName";
    case EvalErrorKind::BadValue:
      return "BadValue";
    case EvalErrorKind::NameClash:
      return "NameClash";
    case EvalErrorKind::Type:
      return "Type";
  }
  return "?";
}

bool EvalUtils::EvalExpression(const char* expression, const EvalValues& values) {
  // Must come before the std::string is built, which is undefined for a null pointer.
  if (!expression) throw EvalError(EvalErrorKind::NullExpression, "the condition is null");
  return EvalExpression(std::string(expression), values);
}

bool EvalUtils::EvalExpression(const std::string& expression, const EvalValues& values) {
  // Measures the text as supplied. Rewriting can lengthen it, up to four times for a run of "!".
  if (expression.size() > kMaxLength) {
    throw EvalError(EvalErrorKind::Syntax, "the condition is longer than " + std::to_string(kMaxLength) + " bytes");
  }
  const std::string text = Rewrite(expression);
  const std::vector<EvalSlot> slots = BuildSlots(values);
  // RESULT has no slot; passing it as reserved gives its use a message of its own.
  return EvaluateCondition(text, slots, "RESULT", kMaxDepth);
}

// Copying the text into a std::string can throw before the other overload's handlers apply. It is
// caught here because an exception leaving a noexcept function ends the program.
EvalResult EvalUtils::TryEvalExpression(const char* expression, const EvalValues& values) noexcept {
  try {
    if (!expression) return {false, false, EvalErrorKind::NullExpression, "the condition is null"};
    return TryEvalExpression(std::string(expression), values);
  } catch (const std::exception&) {
    return {false, false, EvalErrorKind::Syntax, "out of memory"};
  }
}

EvalResult EvalUtils::TryEvalExpression(const std::string& expression, const EvalValues& values) noexcept {
  try {
    // On success the kind is only a filler; it has meaning when ok is false.
    return {true, EvalExpression(expression, values), EvalErrorKind::Syntax, {}};
  } catch (const EvalError& e) {
    // EvalError derives from std::runtime_error, so it must be caught before std::exception or its
    // kind would be lost.
    return {false, false, e.kind(), e.what()};
  } catch (const std::bad_alloc&) {
    return {false, false, EvalErrorKind::Syntax, "out of memory"};
  } catch (const std::exception& e) {
    return {false, false, EvalErrorKind::Syntax, e.what()};
  }
}

}  // namespace NewLogic::eval
