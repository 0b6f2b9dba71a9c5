// The report framing as the game writes it and the dev server reads it, and
// the sinks' readers of the payloads.

#include <gtest/gtest.h>

#include <string>

#include "analytics/error_report.h"
#include "analytics/orvo_data_tracker.h"
#include "analytics/report_frame.h"
#include "report_documents.h"
#include "report_frame.h"

namespace {

using devserver::DecodeReportFrame;
using devserver::FrameKind;
using devserver::ReportFrame;

// Makes a repeatable pattern, starting 7, 38, 69. As 31 is odd, any 256 bytes in a row hold every
// byte value, zeros included, so a decoder that took the first zero for the end of the payload
// would fail the longer cases.
std::string Payload(size_t n) {
  std::string p(n, '\0');
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<char>((i * 31 + 7) % 256);
  return p;
}

// A payload length and the form its frame must take.
struct RoundTrip {
  size_t payload;
  FrameKind kind;
};

class ReportFrameRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ReportFrameRoundTrip, GameFrameDecodesToThePayload) {
  // The game's writer and the server's reader are separate code, so this fails when the two no
  // longer agree on the form or its limits.
  const std::string payload = Payload(GetParam().payload);
  const std::string body = OrvoGames::Net::FrameReportBody(payload);
  ReportFrame frame;
  std::string error;
  ASSERT_TRUE(DecodeReportFrame(body, frame, error)) << error;
  EXPECT_EQ(frame.kind, GetParam().kind);
  EXPECT_EQ(frame.payload, payload);
}

// The lengths sit on both sides of the switch: 32763 bytes is the longest payload expected in the
// short form and 32764 the shortest with a length prefix. Zero covers the empty payload, which is
// still a frame.
INSTANTIATE_TEST_SUITE_P(Lengths, ReportFrameRoundTrip,
                         ::testing::Values(RoundTrip{0, FrameKind::Short}, RoundTrip{1, FrameKind::Short},
                                           RoundTrip{32763, FrameKind::Short},
                                           RoundTrip{32764, FrameKind::LengthPrefixed},
                                           RoundTrip{32765, FrameKind::LengthPrefixed},
                                           RoundTrip{100000, FrameKind::LengthPrefixed}));

struct Malformed {
  const char* name;
  std::string body;
};

// Gives a well-formed frame to be damaged. The callers pass 40000, which is past the switch at
// 32764 and therefore length-prefixed, and then change a single byte.
std::string LongFrame(size_t payload) { return OrvoGames::Net::FrameReportBody(std::string(payload, 'x')); }

class ReportFrameRejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(ReportFrameRejects, MalformedBodyIsNotAFrame) {
  ReportFrame frame;
  std::string error;
  EXPECT_FALSE(DecodeReportFrame(GetParam().body, frame, error));
  // A refusal must also give a reason, not just return false.
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ReportFrameRejects,
    ::testing::Values(Malformed{"empty", ""}, Malformed{"tooShort", std::string(3, '\0')},
                      Malformed{"noZeroTail", "{}\0\0\0x"}, Malformed{"jsonAlone", "{\"eventName\":\"EnterGame\"}"},
                      Malformed{"betweenForms", std::string(32769, '\0')},
                      Malformed{"wrongLength",
                                [] {
                                  std::string b = LongFrame(40000);
                                  // Byte 5 belongs to the length, so the frame now announces a
                                  // size that differs from the 40000 bytes it carries.
                                  b[5] = static_cast<char>(b[5] + 1);
                                  return b;
                                }()},
                      Malformed{"noLeadingZeros",
                                [] {
                                  std::string b = LongFrame(40000);
                                  // A length-prefixed frame begins with zero, so a first byte of 1
                                  // must be refused although the length is still right.
                                  b[0] = 1;
                                  return b;
                                }()},
                      Malformed{"noTrailingZeros",
                                [] {
                                  std::string b = LongFrame(40000);
                                  // The frame's end is checked as well: its last byte has to be
                                  // zero.
                                  b.back() = 'x';
                                  return b;
                                }()},
                      Malformed{"shortFormTooLong", std::string(40000, 'x') + std::string(4, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportDocuments, TheGameEventDocumentIsRead) {
  const std::string doc = OrvoGames::Tracking::OrvoDataTracker::WriteTrackData(
      "Uparpu_Banner_Show", {{"identifier", "com.ringfall"}, {"idfa", "0123"}}, {{"position", "GameOver"}});
  devserver::EventDocument event;
  std::string error;
  ASSERT_TRUE(devserver::ParseEventDocument(doc, event, error)) << error;
  EXPECT_EQ(event.eventName, "Uparpu_Banner_Show");
  // Both objects are compared as compact text, so a change in spacing or key order fails here even
  // if the JSON means the same.
  EXPECT_EQ(event.userInfo, R"({"identifier":"com.ringfall","idfa":"0123"})");
  EXPECT_EQ(event.parameters, R"({"position":"GameOver"})");
}

class EventDocumentRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(EventDocumentRejects, WrongShapeIsRefused) {
  devserver::EventDocument event;
  std::string error;
  // Each document below departs from the expected shape, and the reader must refuse it with a
  // reason.
  EXPECT_FALSE(devserver::ParseEventDocument(GetParam(), event, error));
  EXPECT_FALSE(error.empty());
}

// The cases run from broken JSON to wrong structure: nothing at all, an array, a missing brace, no
// parameters, an empty or numeric name, a value that is not a string, parameters as an array, and
// an extra key. The last holds the byte FF, which never occurs in valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Documents, EventDocumentRejects,
                         ::testing::Values("", "[]", "{\"eventName\":\"a\"", R"({"eventName":"a","userInfo":{}})",
                                           R"({"eventName":"","userInfo":{},"parameters":{}})",
                                           R"({"eventName":1,"userInfo":{},"parameters":{}})",
                                           R"({"eventName":"a","userInfo":{"k":1},"parameters":{}})",
                                           R"({"eventName":"a","userInfo":{},"parameters":[]})",
                                           R"({"eventName":"a","userInfo":{},"parameters":{},"x":"y"})",
                                           "{\"eventName\":\"\xFF\",\"userInfo\":{},\"parameters\":{}}"));

TEST(ReportDocuments, ErrorReportLinesAreRead) {
  // The condition may span lines and ends where a line starts with ErrorStackTrace. That marker
  // has no colon, so the trace follows it directly: "ErrorStackTraceat A()" yields "at A()". The
  // final newline is not part of the trace.
  const std::string text =
      "APPIdentifier:com.ringfall\nAppVersion:1.0.0\nUDID:dev-1\nIDFA:abc\nTime:2026-03-04 05:06:07\n"
      "ErrorCondition:first line\nsecond line\nErrorStackTraceat A()\nat B()\n";
  devserver::ErrorReportText report;
  std::string error;
  ASSERT_TRUE(devserver::ParseErrorReport(text, report, error)) << error;
  EXPECT_EQ(report.appIdentifier, "com.ringfall");
  EXPECT_EQ(report.udid, "dev-1");
  EXPECT_EQ(report.idfa, "abc");
  EXPECT_EQ(report.time, "2026-03-04 05:06:07");
  EXPECT_EQ(report.condition, "first line\nsecond line");
  EXPECT_EQ(report.stackTrace, "at A()\nat B()");
}

class ErrorReportRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ErrorReportRejects, WrongShapeIsRefused) {
  devserver::ErrorReportText report;
  std::string error;
  EXPECT_FALSE(devserver::ParseErrorReport(GetParam(), report, error));
}

// After the empty text come a report without its header lines, one without the trace marker, one
// whose marker lacks the closing newline, and one with the UDID line left out.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorReportRejects,
    ::testing::Values("", "ErrorCondition:x\nErrorStackTrace\n",
                      "APPIdentifier:a\nAppVersion:b\nUDID:c\nIDFA:d\nTime:e\nErrorCondition:x\n",
                      "APPIdentifier:a\nAppVersion:b\nUDID:c\nIDFA:d\nTime:e\nErrorCondition:x\nErrorStackTrace",
                      "APPIdentifier:a\nAppVersion:b\nIDFA:d\nTime:e\nErrorCondition:x\nErrorStackTrace\n"));

}  // namespace
