/*
 * Feeds valid and broken byte strings to Sanitize and compares the whole result.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  std::string in;
  std::string out;
};

class Utf8SanitizeTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8SanitizeTest, InvalidSequencesBecomeReplacementCharacters) {
  EXPECT_EQ(engine::utf8::Sanitize(GetParam().in), GetParam().out);
}

// The replacement character U+FFFD in UTF-8.
const std::string kBad = "\xEF\xBF\xBD";
// Each rejected byte gives its own replacement, so the three-byte surrogate ED B0 80 becomes
// three. The zero byte is valid and needs an explicit length, since a plain literal would end
// there.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8SanitizeTest,
                         ::testing::Values(Utf8Case{"", ""}, Utf8Case{"{\"TIP\":\"网络\"}", "{\"TIP\":\"网络\"}"},
                                           Utf8Case{"\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
                                           Utf8Case{"a\xFFz", "a" + kBad + "z"}, Utf8Case{"\xE7\xBD", kBad + kBad},
                                           Utf8Case{"\xC1\xBF", kBad + kBad},
                                           Utf8Case{"\xED\xB0\x80", kBad + kBad + kBad},
                                           Utf8Case{"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
                                           Utf8Case{std::string("\0", 1), std::string("\0", 1)}));

}  // namespace
