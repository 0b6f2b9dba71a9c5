/*
 * Checks the helpers that unwrap an expected or optional value and, when there is none, log one
 * line and hand back a default. ValueOrLog takes the default as a callable, while the macro takes
 * a plain expression. A LogCapture in each test collects the lines to compare.
 */
#include "engine/core/expected_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log_capture.h"

namespace engine {
namespace {

// Accepts digits only, so an empty text, a sign or a space gives the error and never reaches stoi.
tl::expected<int, std::string> ParseCount(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return tl::make_unexpected("not a count: '" + text + "'");
  }
  return std::stoi(text);
}

enum class ReadError { Missing, Damaged };

// The helper picks this overload by the error's type, which is how ReadError::Damaged ends up as
// "damaged" in the line.
std::string DescribeError(ReadError error) { return error == ReadError::Missing ? "missing" : "damaged"; }

TEST(ValueOrLog, ValuePassesThroughWithoutLineOrFallback) {
  LogCapture capture;
  int fallbackCalls = 0;
  auto fallback = [&] {
    ++fallbackCalls;
    return -1;
  };
  EXPECT_EQ(RF_VALUE_OR_LOG(ParseCount("42"), Warning, "test.bad_count", "count", fallback()), 42);
  // The macro must evaluate its default only on failure; a count of 1 would mean it ran for a good
  // value too.
  EXPECT_EQ(fallbackCalls, 0);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(ValueOrLog, FailureLogsOneLineAtTheLevelAndYieldsTheDefault) {
  struct Case {
    LogType level;
    std::string context;
    std::string expectedLine;
  };
  // The context and the error are joined by ": ", and an empty context drops the separator as
  // well.
  const Case cases[] = {
      {LogType::Warning, "settings: ignored", "settings: ignored: not a count: 'x7'"},
      {LogType::Error, "", "not a count: 'x7'"},
      {LogType::Info, "count", "count: not a count: 'x7'"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the count at one line.
    LogCapture capture;
    EXPECT_EQ(ValueOrLog(ParseCount("x7"), c.level, "test.bad_count", c.context, [] { return 5; }), 5);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.expectedLine;
    EXPECT_EQ(lines[0].type, c.level);
    EXPECT_EQ(lines[0].tag, "test.bad_count");
    EXPECT_EQ(lines[0].message, c.expectedLine);
  }
}

TEST(ValueOrLog, TypedErrorIsDescribedAndOptionalLogsTheContext) {
  LogCapture capture;
  const tl::expected<std::string, ReadError> damaged = tl::make_unexpected(ReadError::Damaged);
  EXPECT_EQ(RF_VALUE_OR_LOG(damaged, Error, "test.read", "profile", std::string("fresh")), "fresh");
  // An empty optional carries no error text, so the context is the whole message.
  EXPECT_EQ(RF_VALUE_OR_LOG(std::optional<double>{}, Warning, "test.read", "scale unreadable", 1.5), 1.5);
  EXPECT_EQ(RF_VALUE_OR_LOG(std::optional<double>{2.0}, Warning, "test.read", "scale unreadable", 1.5), 2.0);
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].type, LogType::Error);
  EXPECT_EQ(lines[0].message, "profile: damaged");
  EXPECT_EQ(lines[1].type, LogType::Warning);
  EXPECT_EQ(lines[1].message, "scale unreadable");
  EXPECT_EQ(capture.Count(LogType::Warning, LogTag{"test.read"}), 1);
}

}  // namespace
}  // namespace engine
