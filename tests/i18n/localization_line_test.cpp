/*
 * Checks how one line of the localization table is split into fields, including quoting, stray
 * characters and very long input. Named cases pair a line with the exact fields expected, and a
 * separate test feeds lines of a megabyte or more. Malformed quoting still yields fields instead
 * of failing.
 */
#include "i18n/localization_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ringfall::i18n::SplitLocalizationLine;
using Fields = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string line;
  Fields fields;
};

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, GivesTheFields) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitLocalizationLine(c.line), c.fields) << c.line;
}

// Outer quotes are removed but doubled quotes inside stay doubled. In K,"ab""cd no quote closes
// the field properly, so the first of the pair ends "ab" and the second begins a new field, "cd
// with its quote. Text right after a closing quote likewise becomes a field of its own, without a
// comma between.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    ::testing::Values(SplitCase{"plain", "KEY,one,two", {"KEY", "one", "two"}}, SplitCase{"single", "KEY", {"KEY"}},
                      SplitCase{"empty_line", "", {}}, SplitCase{"empty_middle", "KEY,,two", {"KEY", "", "two"}},
                      SplitCase{"empty_first", ",one", {"", "one"}},
                      SplitCase{"trailing_comma_is_an_empty_last_field", "KEY,one,", {"KEY", "one", ""}},
                      SplitCase{"only_commas", ",,", {"", "", ""}},
                      SplitCase{"quoted_comma", "KEY,\"a, b\",c", {"KEY", "a, b", "c"}},
                      SplitCase{"quoted_key", "\"K,1\",x", {"K,1", "x"}},
                      SplitCase{"doubled_quote_kept", "KEY,\"say \"\"hi\"\"\",x", {"KEY", "say \"\"hi\"\"", "x"}},
                      SplitCase{"quoted_last", "KEY,\"a,b\"", {"KEY", "a,b"}},
                      SplitCase{"quote_inside_plain_field", "KEY,it\"s,x", {"KEY", "it\"s", "x"}},
                      SplitCase{"empty_quotes_stay_as_written", "KEY,\"\",x", {"KEY", "\"\"", "x"}},
                      SplitCase{"unterminated_quote_is_plain", "KEY,\"abc,d", {"KEY", "\"abc", "d"}},
                      SplitCase{"unterminated_closes_at_last_doubled_quote", "K,\"ab\"\"cd", {"K", "ab", "\"cd"}},
                      SplitCase{"text_after_closing_quote", "K,\"ab\"cd,e", {"K", "ab", "cd", "e"}},
                      SplitCase{"stray_carriage_return_is_an_empty_field", "K,a\rb", {"K", "a", "", "b"}},
                      SplitCase{"carriage_return_inside_quotes_kept", "K,\"a\rb\"", {"K", "a\rb"}},
                      SplitCase{"spaces_kept", "K, a ,b ", {"K", " a ", "b "}},
                      SplitCase{"utf8", "K,Привет,你好", {"K", "Привет", "你好"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitLineLong, HandlesAMegabyteLine) {
  // A scanner built on a backtracking regular expression overflows its stack
  // on inputs like these.
  const std::string text(1 << 20, 'x');
  // The same text appears once plain and once quoted, so both ways of scanning a field meet the
  // full length.
  Fields fields = SplitLocalizationLine("K," + text + ",\"" + text + "\"");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[1], text);
  EXPECT_EQ(fields[2], text);

  std::string pairs = "K,\"";
  for (int i = 0; i < (1 << 19); ++i) pairs += "a\"\"";
  fields = SplitLocalizationLine(pairs);  // never closed: ends at the last doubled quote
  ASSERT_EQ(fields.size(), 3u);
  // Of the whole line, 3 characters precede the content (K, the comma and the opening quote) and 2
  // are the last pair of quotes: one closes the field, the other becomes the third field.
  EXPECT_EQ(fields[1].size(), pairs.size() - 3 - 2);
  EXPECT_EQ(fields[2], "\"");

  std::string commas(1 << 20, ',');
  // Each comma separates two fields, so 1048576 commas give 1048577 empty ones.
  EXPECT_EQ(SplitLocalizationLine(commas).size(), commas.size() + 1);
}

}  // namespace
