// The round state as replay files store it: every field written under its
// stored name, read back the same, and malformed objects refused by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "round/round_state.h"

namespace {

using nlohmann::json;
using ringfall::round::PlayState;
using ringfall::round::RoundState;

// Every field differs from its default, so a field that was dropped on writing or reading would
// show up in the comparisons. The values are positional and depend on the order of the struct's
// members.
RoundState Sample() { return RoundState{55, 3, true, PlayState::Dead, PlayState::Playing, 1767225590.25, 12.5, true}; }

// The JSON library sorts object keys, so the text follows the alphabet and not the member order.
// States are stored as numbers, here 4 for Dead and 1 for Playing; renumbering the enum would
// change what existing files mean.
TEST(RoundState, WritesTheStoredNames) {
  // Replay files made by earlier builds hold exactly this object.
  EXPECT_EQ(ringfall::round::ToJson(Sample()).dump(),
            "{\"durTime\":12.5,\"go2Next\":true,\"nextProcess\":true,\"nextRewards\":3,\"score\":55,"
            "\"startTime\":1767225590.25,\"stat\":4,\"statbak\":1}");
  EXPECT_EQ(ringfall::round::ToJson(RoundState{}).dump(),
            "{\"durTime\":0.0,\"go2Next\":false,\"nextProcess\":false,\"nextRewards\":-1,\"score\":0,"
            "\"startTime\":0.0,\"stat\":0,\"statbak\":0}");
}

TEST(RoundState, ReadsBackWhatItWrote) {
  for (const RoundState& state :
       {Sample(), RoundState{}, RoundState{-7, 0, false, PlayState::ShowingAd, PlayState::Event, 0.5, 0.0, false}}) {
    // Going through text and back, not just through the JSON object, also covers how the numbers
    // are printed and parsed.
    const auto read = ringfall::round::RoundStateFromJson(json::parse(ringfall::round::ToJson(state).dump()),
                                                          "statics");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, state);
  }
}

TEST(RoundState, RefusesMalformedObjectsNamingTheField) {
  struct Case {
    json value;
    std::string error;
  };
  // Starts from a valid object and replaces one field, so the error can come from that field
  // alone.
  auto with = [](const char* name, json value) {
    json j = ringfall::round::ToJson(Sample());
    j[name] = std::move(value);
    return j;
  };
  json missing = ringfall::round::ToJson(Sample());
  missing.erase("statbak");
  // Values are refused, not converted: 1 is not accepted as true, nor "3" as a number. 4294967296
  // is 2^32 and would become 0 if it were cut to 32 bits before the range check.
  const Case cases[] = {
      {json::array({1, 2}), "statics: not an object"},
      {missing, "statics: missing \"statbak\""},
      {with("stat", 5), "statics.stat: out of range"},
      {with("stat", -1), "statics.stat: out of range"},
      {with("statbak", 1.5), "statics.statbak: not a whole number"},
      {with("score", 4294967296LL), "statics.score: out of range"},
      {with("nextRewards", "3"), "statics.nextRewards: not a whole number"},
      {with("go2Next", 1), "statics.go2Next: not true or false"},
      {with("startTime", "now"), "statics.startTime: not a number"},
      {with("nextProcess", nullptr), "statics.nextProcess: not true or false"},
  };
  for (const Case& c : cases) {
    const auto read = ringfall::round::RoundStateFromJson(c.value, "statics");
    ASSERT_FALSE(read) << c.value.dump();
    EXPECT_EQ(read.error(), c.error) << c.value.dump();
  }
  // The first bad field is the one named.
  json two = with("score", "x");
  // durTime sorts before score in the JSON object, yet score is the one reported, so the reader
  // checks fields in its own order.
  two["durTime"] = "y";
  EXPECT_EQ(ringfall::round::RoundStateFromJson(two, "statics").error(), "statics.score: not a whole number");
}

}  // namespace
