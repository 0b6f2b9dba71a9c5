/*
 * Checks that DictionaryLogText keeps a vector's order, prints {} for no entries and writes values
 * as they are.
 */
#include "analytics/dictionary_log_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using OrvoGames::Tracking::DictionaryLogText;

TEST(DictionaryLogText, WritesEntriesInTheDictionarysOrderUnescaped) {
  const std::vector<std::pair<std::string, std::string>> ordered = {{"canShow", "True"}, {"numCount", "1"}};
  EXPECT_EQ(DictionaryLogText(ordered), R"({"canShow": "True","numCount": "1"})");
  EXPECT_EQ(DictionaryLogText(std::vector<std::pair<std::string, std::string>>{}), "{}");
  const std::map<std::string, std::string> sorted = {{"b", "2"}, {"a", "say \"hi\""}};
  // std::map sorts its keys, so "a" comes first; its inner quotes stay bare, so the result is not
  // JSON.
  EXPECT_EQ(DictionaryLogText(sorted), R"({"a": "say "hi"","b": "2"})");
}

}  // namespace
