/*
 * Checks the condition evaluator against tables of expressions, named values and expected
 * outcomes, followed by separate tests for limits, randomness and logging. Each table row is
 * evaluated twice, once through the call that returns a result and once through the one that
 * throws on error, and both must agree. An evaluation takes one number from the shared random
 * source, so the tests seed it first where the draw matters. Tests about the draw itself reseed
 * and replay the same sequence to see how far it has moved.
 */
#include "config/eval_utils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log_capture.h"
#include "engine/core/random.h"

namespace {

using NewLogic::eval::EvalError;
using NewLogic::eval::EvalErrorKind;
using NewLogic::eval::EvalResult;
using NewLogic::eval::EvalUtils;
using NewLogic::eval::EvalValues;

// One row of the tables. When ok is true only value is compared, otherwise only kind, so the
// unused one can keep its default.
struct Case {
  std::string expression;
  EvalValues values;
  bool ok;
  bool value = false;                          // when ok
  EvalErrorKind kind = EvalErrorKind::Syntax;  // when !ok
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.expression << '"'; }

// The builders fill the members by position, so swapping ok and value in Case would still compile
// but change what the rows expect.
Case True(std::string e, EvalValues v = {}) { return {std::move(e), std::move(v), true, true}; }
Case False(std::string e, EvalValues v = {}) { return {std::move(e), std::move(v), true, false}; }
Case Error(std::string e, EvalErrorKind k, EvalValues v = {}) { return {std::move(e), std::move(v), false, false, k}; }

const EvalValues kRate = {{"totalGames", 7}, {"rateShowed", false}};

class EvalCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvalCases, DecideAsTheLanguageSays) {
  const Case& c = GetParam();
  // The second evaluation below continues the sequence instead of reseeding, so a row that uses
  // RAND has to give the same answer for any draw from 0 to 99.
  engine::Random::Seed(1);
  const EvalResult r = EvalUtils::TryEvalExpression(c.expression, c.values);
  ASSERT_EQ(r.ok, c.ok) << r.error;
  if (c.ok) {
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(EvalUtils::EvalExpression(c.expression, c.values), c.value);
  } else {
    EXPECT_EQ(r.kind, c.kind) << NewLogic::eval::EvalErrorKindName(r.kind) << ": " << r.error;
    EXPECT_FALSE(r.error.empty());
    try {
      EvalUtils::EvalExpression(c.expression, c.values);
      ADD_FAILURE() << "no exception";
    } catch (const EvalError& e) {
      EXPECT_EQ(e.kind(), c.kind);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, EvalCases,
    ::testing::Values(True("totalGames >= 6 && !rateShowed", kRate),
                      False("totalGames >= 6 && !rateShowed", {{"totalGames", 5}, {"rateShowed", false}}),
                      False("totalGames >= 6 && !rateShowed", {{"totalGames", 7}, {"rateShowed", true}}),
                      False("!showRate", {{"showRate", true}}), True("!showRate", {{"showRate", false}}),
                      True("RAND >= 0"), False("RAND > 99"), True("rand < 100")));

// With a true and b and c false, the wrong grouping flips the answer: a Or (b And c) is true, but
// (a Or b) And c is false. Equality groups from the left, so a = b = true with both at 1 is (1 =
// 1) = true; the other grouping would compare a number with a truth value.
INSTANTIATE_TEST_SUITE_P(Precedence, EvalCases,
                         ::testing::Values(
                             // Not binds looser than comparison: !a >= 3 is Not (a >= 3).
                             True("!a >= 3", {{"a", 2}}), False("!a >= 3", {{"a", 3}}),
                             // And binds tighter than Or.
                             True("a Or b And c", {{"a", true}, {"b", false}, {"c", false}}),
                             False("(a Or b) And c", {{"a", true}, {"b", false}, {"c", false}}),
                             True("a || b && c", {{"a", true}, {"b", false}, {"c", false}}),
                             False("Not a Or b", {{"a", true}, {"b", false}}),
                             True("Not (a And b)", {{"a", true}, {"b", false}}), True("!!a", {{"a", true}}),
                             True("Not Not Not a", {{"a", false}}), True("a = b = true", {{"a", 1}, {"b", 1}}),
                             True("(1 < 2) = (3 < 4)"), False("true and false or false"),
                             True("false OR true AND true")));

// 9007199254740993 is 2^53 + 1, which a double cannot hold: converting n would give
// 9007199254740992 and turn the False row true. Supplied doubles are rounded with halves going to
// the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4, while literals keep their fraction, as
// 2.5 > 2 shows. Inside a bracketed name a backslash escapes the closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Values, EvalCases,
    ::testing::Values(
        // Names and keywords ignore case.
        True("totalgames >= 6 AND NOT RATESHOWED", kRate), True("totalGames = 7", {{"TotalGames", 7}}),
        True("[total games] = 7", {{"total games", 7}}), True("[we\\]ird] = 1", {{"we]ird", 1}}), True("[RAND] < 100"),
        // 64-bit values beyond the 32-bit range compare exactly, also across widths.
        True("big > other", {{"big", int64_t{5000000000}}, {"other", int64_t{4999999999}}}),
        True("big = 9223372036854775807", {{"big", INT64_MAX}}),
        True("big > small", {{"big", int64_t{2147483648}}, {"small", INT32_MAX}}),
        True("n = 9007199254740993", {{"n", int64_t{9007199254740993}}}),
        False("n = 9007199254740992.0", {{"n", int64_t{9007199254740993}}}),
        True("n < 9223372036854775808", {{"n", INT64_MAX}}),
        // Other values are taken as 32-bit integers.
        True("d = 2", {{"d", 2.5}}), True("d = 4", {{"d", 3.5}}), True("d = -2", {{"d", -2.4}}),
        True("s = 42", {{"s", std::string(" +42 ")}}), True("s = -7", {{"s", std::string("-7")}}),
        // Literals.
        True("2.5 > 2"), True("1e3 = 1000"), True(".5 < 1"), True("x > -1", {{"x", 0}}), True("-1.5 < -1"),
        True("'a''b' = 'a''b'"), True("'abc' < 'abd'"), True("'x' <> 'y'"),
        // "&&" inside a literal is rewritten too.
        True("'x&&y' = 'xAndy'"), True("'!' = 'Not '"), True("  ( totalGames>=6 )&&( !rateShowed )  ", kRate),
        True("TRUE"), False("False"), True("a <= 1 And a < 2 And a <> 0 And a > 0 And a >= 1", {{"a", 1}})));

// Rows whose expression is just true show that the whole value set is checked, even entries the
// expression does not name. There a and A clash because names ignore case, and the text 2147483648
// is refused as one above the 32-bit maximum. The True row is the counterpart of the row before
// it: non-ASCII letters are accepted inside brackets but not outside.
INSTANTIATE_TEST_SUITE_P(
    Errors, EvalCases,
    ::testing::Values(
        // "!" is rewritten before parsing, so != is no operator.
        Error("a != 1", EvalErrorKind::Syntax, {{"a", 1}}), Error("", EvalErrorKind::Syntax),
        Error("a >=", EvalErrorKind::Syntax, {{"a", 1}}), Error("(a", EvalErrorKind::Syntax, {{"a", true}}),
        Error("a)", EvalErrorKind::Syntax, {{"a", true}}),
        Error("a b", EvalErrorKind::Syntax, {{"a", true}, {"b", true}}), Error("'open", EvalErrorKind::Syntax),
        Error("[open", EvalErrorKind::Syntax), Error("[] = 1", EvalErrorKind::Syntax),
        Error("a # 1", EvalErrorKind::Syntax, {{"a", 1}}), Error("a = 1;", EvalErrorKind::Syntax, {{"a", 1}}),
        Error("- a", EvalErrorKind::Syntax, {{"a", 1}}), Error("1e999 > 1", EvalErrorKind::Syntax),
        Error("a + 1 > 2", EvalErrorKind::Syntax, {{"a", 1}}), Error("Not", EvalErrorKind::Syntax),
        Error("And a", EvalErrorKind::Syntax, {{"a", true}}), Error("1 = \xc3\xa9t\xc3\xa9", EvalErrorKind::Syntax),
        True("[caf\xc3\xa9] = 1", {{"caf\xc3\xa9", 1}}), Error("unknown > 1", EvalErrorKind::UnknownName, kRate),
        Error("RESULT", EvalErrorKind::UnknownName), Error("true", EvalErrorKind::NameClash, {{"RAND", 1}}),
        Error("true", EvalErrorKind::NameClash, {{"result", true}}),
        Error("true", EvalErrorKind::NameClash, {{"a", 1}, {"A", 2}}),
        Error("true", EvalErrorKind::BadValue, {{"s", std::string("seven")}}),
        Error("true", EvalErrorKind::BadValue, {{"s", std::string("2147483648")}}),
        Error("true", EvalErrorKind::BadValue, {{"s", std::string("")}}),
        Error("true", EvalErrorKind::BadValue, {{"d", 3e9}}),
        Error("true", EvalErrorKind::BadValue, {{"d", std::numeric_limits<double>::quiet_NaN()}}),
        Error("a > true", EvalErrorKind::Type, {{"a", 1}}),
        Error("a < b", EvalErrorKind::Type, {{"a", true}, {"b", false}}), Error("'a' = 1", EvalErrorKind::Type),
        Error("Not a", EvalErrorKind::Type, {{"a", 1}}), Error("a And true", EvalErrorKind::Type, {{"a", 1}}),
        // Every branch is checked, even one that cannot change the result.
        Error("true Or (1 < true)", EvalErrorKind::Type),
        // A condition must be a truth value.
        Error("totalGames", EvalErrorKind::Type, kRate), Error("'text'", EvalErrorKind::Type)));

// A null pointer has its own kind, apart from the empty string, which is a syntax error. The cast
// gives the null the type of a C string.
TEST(EvalExpression, NullIsAnError) {
  EXPECT_THROW(EvalUtils::EvalExpression(static_cast<const char*>(nullptr), {}), EvalError);
  const EvalResult r = EvalUtils::TryEvalExpression(static_cast<const char*>(nullptr), {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.kind, EvalErrorKind::NullExpression);
}

TEST(EvalExpression, DepthAndLengthAreBounded) {
  const int limit = EvalUtils::kMaxDepth;
  auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "true";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  // Exactly kMaxDepth levels are accepted and one more is refused, so the limit is inclusive.
  EXPECT_TRUE(EvalUtils::TryEvalExpression(nested(limit, "(", ")"), {}).ok);
  EXPECT_EQ(EvalUtils::TryEvalExpression(nested(limit + 1, "(", ")"), {}).kind, EvalErrorKind::Syntax);
  EXPECT_TRUE(EvalUtils::TryEvalExpression(nested(limit, "!", ""), {}).ok);
  // A deep attack is refused, not a stack overflow.
  const EvalResult deep = EvalUtils::TryEvalExpression(nested(10000, "(", ")"), {});
  EXPECT_FALSE(deep.ok);
  EXPECT_NE(deep.error.find("nested"), std::string::npos);
  // Long flat chains are fine (they do not recurse).
  std::string chain = "true";
  // This makes 4 + 5000 * 9 = 45004 characters, so kMaxLength cannot drop below that without
  // failing the next check.
  for (int i = 0; i < 5000; ++i) chain += " And true";
  EXPECT_TRUE(EvalUtils::EvalExpression(chain, {}));
  EXPECT_EQ(EvalUtils::TryEvalExpression(std::string(EvalUtils::kMaxLength + 1, ' '), {}).kind, EvalErrorKind::Syntax);
}

TEST(EvalExpression, RandIsOneFreshDrawPerCallFromTheSeededSource) {
  engine::Random::Seed(99);
  int hits = 0;
  for (int i = 0; i < 1000; ++i) hits += EvalUtils::EvalExpression("RAND < 30", {}) ? 1 : 0;
  // About 300 of 1000 draws fall below 30. The margin of 60 on each side is roughly four standard
  // deviations, and the fixed seed makes the count repeatable.
  EXPECT_GT(hits, 240);
  EXPECT_LT(hits, 360);
  // Within one call RAND is the same value wherever it appears.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(EvalUtils::EvalExpression("RAND = RAND And [rand] = rand", {}));
  // The draw is the seeded source's next value in 0..99, taken even when unused.
  engine::Random::Seed(5);
  // Records the first two numbers that follow seed 5, to show later where an evaluation has left
  // the source.
  const int expected = engine::Random::Range(0, 100);
  const int after = engine::Random::Range(0, 100);
  engine::Random::Seed(5);
  EXPECT_TRUE(EvalUtils::EvalExpression("RAND = " + std::to_string(expected), {}));
  // With no draw taken this would return the first number again, and with two draws the third.
  EXPECT_EQ(engine::Random::Range(0, 100), after);  // exactly one draw
  engine::Random::Seed(5);
  // RAND is not mentioned here, yet the draw still happens, so the sequence does not depend on the
  // expression text.
  EvalUtils::EvalExpression("true", {});
  EXPECT_EQ(engine::Random::Range(0, 100), after);
}

TEST(EvalExpression, LogsEachValueInOrder) {
  engine::LogCapture log;
  EvalUtils::EvalExpression("totalGames >= 6 && !rateShowed",
                            {{"totalGames", 7}, {"rateShowed", false}, {"ratio", 2.5}, {"big", int64_t{1} << 40}});
  const auto lines = log.Lines();
  // One line for each supplied value, including ratio and big, which the expression does not use.
  // Neither the draw nor the outcome adds a line.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].message, "key=totalGames, value=7");
  EXPECT_EQ(lines[1].message, "key=rateShowed, value=False");
  EXPECT_EQ(lines[2].message, "key=ratio, value=2.5");
  EXPECT_EQ(lines[3].message, "key=big, value=1099511627776");
  EXPECT_EQ(lines[0].type, engine::LogType::Info);
}

}  // namespace
