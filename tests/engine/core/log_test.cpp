// The log's records: type, tag and text reach every subscriber; captures
// count by tag apart from the wording; the stderr echo reads as it always did.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogRecord;
using engine::LogTag;
using engine::LogType;

constexpr LogTag kTableMissing{"test.table_missing"};
constexpr LogTag kOtherTag{"test.other"};

// Holds its own copies of a record's fields, so they can be checked after the callback has
// returned.
struct Seen {
  LogType type;
  std::string tag;
  std::string message;
  std::string stackTrace;
};

TEST(Log, SubscribersGetTypeTagTextAndTrace) {
  std::vector<Seen> seen;
  // The callback refers to the local vector, so it has to be unsubscribed before the test ends;
  // the handle is what identifies it.
  const int handle = Log::Subscribe([&seen](const LogRecord& r) {
    seen.push_back({r.type, std::string(r.tag.Name()), std::string(r.message), std::string(r.stackTrace)});
  });
  // The echo only governs stderr: subscribers still get the three lines below while it is off.
  Log::SetEchoEnabled(false);
  Log::Warning(kTableMissing, "table Shop.csv is missing");
  Log::Info("plain line");
  Log::Write(LogType::Exception, kOtherTag, "thrown", "at frame 3");
  Log::SetEchoEnabled(true);
  Log::Unsubscribe(handle);
  Log::Error(kTableMissing, "after unsubscribing");

  // The error written after unsubscribing would have been a fourth entry. The assertion also
  // guards the indexes below.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, LogType::Warning);
  EXPECT_EQ(seen[0].tag, "test.table_missing");
  EXPECT_EQ(seen[0].message, "table Shop.csv is missing");
  EXPECT_EQ(seen[1].type, LogType::Info);
  // A line written without a tag arrives with an empty one.
  EXPECT_EQ(seen[1].tag, "");
  EXPECT_EQ(seen[1].message, "plain line");
  EXPECT_EQ(seen[2].type, LogType::Exception);
  EXPECT_EQ(seen[2].tag, "test.other");
  EXPECT_EQ(seen[2].stackTrace, "at frame 3");
}

TEST(Log, CaptureCountsByTypeAndTagNotByWording) {
  LogCapture log;
  Log::SetEchoEnabled(false);
  Log::Warning(kTableMissing, "first wording");
  Log::Warning(kTableMissing, "quite another wording");
  Log::Error(kTableMissing, "same tag, other level");
  // The tag's name stands only in the text here, so this counts as an untagged warning and leaves
  // the count for kTableMissing at 2.
  Log::Warning("test.table_missing is only in the text");
  Log::Warning(kOtherTag, "first wording");
  Log::SetEchoEnabled(true);

  EXPECT_EQ(log.Count(LogType::Warning, kTableMissing), 2);
  EXPECT_EQ(log.Count(LogType::Error, kTableMissing), 1);
  EXPECT_EQ(log.Count(LogType::Info, kTableMissing), 0);
  EXPECT_EQ(log.Count(LogType::Warning, kOtherTag), 1);
  EXPECT_EQ(log.Count(LogType::Warning, LogTag{}), 1);  // the untagged line
  EXPECT_TRUE(log.Contains(kOtherTag));
  // A tag built on the spot is matched by its name, so it needs no shared constant.
  EXPECT_FALSE(log.Contains(LogTag{"test.never_logged"}));
  // Wording still counts as before for the lines that keep being matched by text.
  EXPECT_EQ(log.Count(LogType::Warning, "first wording"), 2);
}

TEST(Log, EchoOnStderrIsUnchangedByTheTag) {
  Log::SetEchoLevel(LogType::Warning);
  // Capturing starts before the first line is written, since earlier output would not be part of
  // the text.
  testing::internal::CaptureStderr();
  Log::Warning(kTableMissing, "read by the tools that scan stderr");
  Log::Info(kTableMissing, "below the echo level");
  const std::string err = testing::internal::GetCapturedStderr();
  // The whole output is compared, so a tag in the line, a second newline or the Info line would
  // fail it.
  EXPECT_EQ(err, "[warning] read by the tools that scan stderr\n");
}

}  // namespace
