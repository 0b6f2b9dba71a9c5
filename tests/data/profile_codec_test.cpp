/*
 * Checks two text codecs in both directions: a list of 20 ints joined by commas and a date stamp
 * joined by '#'. Formatting is compared with exact strings, and parsing gives an empty optional
 * for text that breaks the form. An accepted stamp formats back to the same text, while a number
 * list may carry leading zeros that formatting would drop.
 */
#include "data/profile_codec.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using profile_codec::FormatNumberList;
using profile_codec::FormatStamp;
using profile_codec::NumberList;
using profile_codec::ParseNumberList;
using profile_codec::ParseStamp;
using profile_codec::Stamp;

TEST(ProfileCodec, NumberListRoundTrips) {
  // The empty braces zero the entries not set below. The chosen slots include both ends of the
  // list and both limits of int.
  NumberList list{};
  list[0] = 7;
  list[3] = -12;
  list[18] = INT_MAX;
  list[19] = INT_MIN;
  const std::string text = FormatNumberList(list);
  EXPECT_EQ(text, "7,0,0,-12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2147483647,-2147483648");
  // Stops the test here on failure, because the next line dereferences the result.
  ASSERT_TRUE(ParseNumberList(text));
  EXPECT_EQ(*ParseNumberList(text), list);
  EXPECT_EQ(FormatNumberList(NumberList{}), profile_codec::kZeroList);
}

TEST(ProfileCodec, NumberListRejectsAnythingElse) {
  const std::string zeros19 = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  const char* bad[] = {
      "",
      "0",
      "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",             // 19 entries
      "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",         // 21 entries
      "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,",          // trailing comma
      "0,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0",            // empty entry
      "0,0,0,0,0,0,0,0,0, 1,0,0,0,0,0,0,0,0,0,0",          // blank
      "0,0,0,0,0,0,0,0,0,+1,0,0,0,0,0,0,0,0,0,0",          // plus sign
      "0,0,0,0,0,0,0,0,0,1.5,0,0,0,0,0,0,0,0,0,0",         // decimal
      "0,0,0,0,0,0,0,0,0,-,0,0,0,0,0,0,0,0,0,0",           // sign only
      "0,0,0,0,0,0,0,0,0,2147483648,0,0,0,0,0,0,0,0,0,0",  // beyond int
      "0,0,0,0,0,0,0,0,0,99999999999999,0,0,0,0,0,0,0,0,0,0",
      "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t",
      "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0",
  };
  for (const char* text : bad) EXPECT_FALSE(ParseNumberList(text)) << '"' << text << '"';
  // The 19 zeros alone are refused above, so it is the twentieth entry that completes the list.
  EXPECT_TRUE(ParseNumberList(zeros19 + ",007")) << "leading zeros are still a number";
}

TEST(ProfileCodec, StampHasNoHourAndNoLeadingZeros) {
  // The fourth value, 17, is the hour and is dropped, so stamps that differ only in the hour have
  // the same text.
  const Stamp s = profile_codec::StampOf({2026, 3, 4, 17, 5, 9});
  EXPECT_EQ(FormatStamp(s), "2026#3#4#5#9");
  EXPECT_EQ(ParseStamp("2026#3#4#5#9"), s);
}

TEST(ProfileCodec, StampParserIsStrict) {
  // Month and day start at 1, minutes end at 59 and seconds at 60. Year 1 passes, while year 0 and
  // a five-digit year are refused.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2026#12#31#59#60", true}, {"1#1#1#0#0", true},      {"2026#1#1#0#0#0", false}, {"2026#1#1#0", false},
      {"2026#01#1#0#0", false},   {"2026#1#1#00#0", false}, {"2026#13#1#0#0", false},  {"2026#0#1#0#0", false},
      {"2026#1#32#0#0", false},   {"2026#1#1#60#0", false}, {"0#1#1#0#0", false},      {"2026#1#1#0#-1", false},
      {"2026#+1#1#0#0", false},   {"2026#1# 1#0#0", false}, {"2026#1#1#0#", false},    {"", false},
      {"2026/1/1 0:0", false},    {"12026#1#1#0#0", false}, {"2026#1#1#0#0\n", false},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStamp(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << '"' << c.text << '"';
    // A refused text has nothing to format. An accepted one must come back unchanged, which "01"
    // or "00" could not.
    if (parsed) {
      EXPECT_EQ(FormatStamp(*parsed), c.text);
    }
  }
}

}  // namespace
