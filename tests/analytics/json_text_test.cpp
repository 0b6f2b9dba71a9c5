/*
 * Checks two encoders against tables of cases: AppendJsonString, which quotes and escapes a
 * string, and FrameReportBody, which wraps a report's payload for posting. Each table row runs as
 * a test of its own. The JSON results also go through nlohmann's parser, so a row that expects bad
 * JSON fails too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "analytics/json_text.h"
#include "analytics/report_frame.h"
#include "analytics_fixture.h"

namespace analytics_test {
namespace {

using OrvoGames::Tracking::AppendJsonString;

struct EscapeCase {
  std::string in;
  std::string out;
};

class JsonStringTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, WritesValidJson) {
  std::string text;
  AppendJsonString(text, GetParam().in);
  EXPECT_EQ(text, GetParam().out);
  EXPECT_TRUE(nlohmann::json::accept(text));
}

// Explicit lengths keep a NUL inside a literal. Broken UTF-8 becomes one U+FFFD per bad byte: the
// cut two-byte input gives two, the surrogate's three bytes give three. 0x7F is escaped as well,
// although JSON would allow it bare.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringTest,
    ::testing::Values(
        EscapeCase{"", "\"\""}, EscapeCase{"plain", "\"plain\""}, EscapeCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
        EscapeCase{"line\nbreak\ttab", "\"line\\nbreak\\ttab\""},
        EscapeCase{std::string("nul\0x", 5), "\"nul\\u0000x\""}, EscapeCase{"\x1f\x7f", "\"\\u001f\\u007f\""},
        EscapeCase{"网络", "\"网络\""}, EscapeCase{"\xF0\x9F\x8E\xB2", "\"\xF0\x9F\x8E\xB2\""},
        // Broken UTF-8: a stray continuation byte, a cut sequence, an overlong slash, a surrogate.
        EscapeCase{"a\x80z", "\"a\xEF\xBF\xBDz\""}, EscapeCase{"\xE7\xBD", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}));

struct FrameCase {
  size_t payload;
  size_t body;
  bool lengthPrefixed;
};

class ReportFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ReportFrameTest, BodyLengthAndShape) {
  std::string payload(GetParam().payload, 'p');
  // Scatters other byte values, zeros among them, through the payload, so framing that stopped at
  // a NUL would be caught.
  for (size_t i = 0; i < payload.size(); i += 7) payload[i] = static_cast<char>(i % 251);
  const std::string body = OrvoGames::Net::FrameReportBody(payload);
  ASSERT_EQ(body.size(), GetParam().body);
  if (GetParam().lengthPrefixed) {
    // Without the unsigned char step a byte such as 0x9C could sign-extend and spoil the length.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(body[i])); };
    EXPECT_EQ(body.substr(0, 2), std::string(2, '\0'));
    // The length is big-endian and counts the whole body, header and trailer included.
    EXPECT_EQ(byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5), body.size());
    EXPECT_EQ(body.substr(6, payload.size()), payload);
    EXPECT_EQ(body.substr(body.size() - 2), std::string(2, '\0'));
  } else {
    EXPECT_EQ(body.substr(0, payload.size()), payload);
    EXPECT_EQ(body.substr(payload.size()), std::string(4, '\0'));
  }
}

// The framing changes between 32763 and 32764: 32763 + 4 gives a body of 32767 bytes, while one
// byte more takes the 8-byte framing and gives 32772.
INSTANTIATE_TEST_SUITE_P(Lengths, ReportFrameTest,
                         ::testing::Values(FrameCase{0, 4, false}, FrameCase{100, 104, false},
                                           FrameCase{32763, 32767, false}, FrameCase{32764, 32772, true},
                                           FrameCase{40000, 40008, true}, FrameCase{100000, 100008, true}));

TEST(ReportFrameExampleTest, FortyThousandBytesStartWithTheLengthHeader) {
  const std::string body = OrvoGames::Net::FrameReportBody(std::string(40000, '{'));
  EXPECT_EQ(body.substr(0, 6), std::string("\0\0\0\0\x9C\x48", 6));
}

}  // namespace
}  // namespace analytics_test
