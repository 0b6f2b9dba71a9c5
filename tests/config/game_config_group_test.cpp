// The configuration document's shape and the A/B choice by label and ratio.
#include "config/game_config_group.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "config_fixture.h"
#include "engine/core/random.h"

namespace {

using Config::OrVoGameConfig;
using configtest::Document;
using configtest::Element;
using OrvoGames::Config::GameConfigGroup;
using OrvoGames::Config::IndexForDraw;
using Group = GameConfigGroup<OrVoGameConfig>;

// The error text is matched as a fragment of the reported reason, and configs is compared only
// when error is null.
struct ShapeCase {
  const char* name;
  const char* text;
  const char* error;  // fragment of the reason; nullptr when the document is usable
  std::size_t configs;
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) { return out << c.name; }

class DocumentShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DocumentShape, IsUsableOrRefusedWithAReason) {
  const ShapeCase& c = GetParam();
  const auto group = Group::Parse(c.text);
  if (c.error == nullptr) {
    ASSERT_TRUE(group) << group.error();
    EXPECT_EQ(group->configs.size(), c.configs);
  } else {
    ASSERT_FALSE(group) << "read " << group->configs.size() << " configs";
    EXPECT_NE(group.error().find(c.error), std::string::npos) << group.error();
  }
}

// A missing, null or empty list is usable and gives no configurations, while a list of the wrong
// type is refused. One bad element refuses the whole document, and the reason names its index
// counted from 0. The names become parts of test names, so they must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentShape,
    ::testing::Values(
        ShapeCase{"Empty", "", "not valid JSON", 0}, ShapeCase{"Truncated", R"({"configs":[{)", "not valid JSON", 0},
        ShapeCase{"Html", "<html>502 Bad Gateway</html>", "not valid JSON", 0},
        ShapeCase{"InvalidUtf8", "{\"configs\":[{\"userLabel\":\"\xff\"}]}", "not valid JSON", 0},
        ShapeCase{"RootIsText", R"("configs")", "not a JSON object", 0},
        ShapeCase{"RootIsList", R"([{"userLabel":"UserA"}])", "not a JSON object", 0},
        ShapeCase{"ConfigsIsText", R"({"configs":"UserA"})", "'configs' is not a list", 0},
        ShapeCase{"ConfigsIsObject", R"({"configs":{"userLabel":"UserA"}})", "'configs' is not a list", 0},
        ShapeCase{"ElementIsText", R"({"configs":[{}, "UserB"]})", "'configs[1]' is not an object", 0},
        ShapeCase{"NoConfigs", R"({})", nullptr, 0}, ShapeCase{"NullConfigs", R"({"configs":null})", nullptr, 0},
        ShapeCase{"EmptyConfigs", R"({"configs":[]})", nullptr, 0},
        ShapeCase{"TwoElements", R"({"configs":[{},{"userLabel":"UserB"}],"extra":1})", nullptr, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An index wins when the draw is strictly below the running sum there, and index 0 is the fallback
// when no sum exceeds the draw. For 30 and 30 the sums are 30 and 60: draw 29 gives 0, draw 30
// gives 1 and draw 60 falls back to 0. In the INT_MIN row a sum wrapping at 32 bits would go to 0
// and then 100, choosing index 2.
TEST(LabelDraw, RatiosAreRunningPercentages) {
  struct Case {
    std::vector<int> ratios;
    std::map<int, std::size_t> draws;  // draw -> chosen index
  } cases[] = {
      {{30, 30}, {{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 0}, {99, 0}}},
      {{50, 50}, {{0, 0}, {49, 0}, {50, 1}, {99, 1}}},
      {{100, 50}, {{0, 0}, {99, 0}}},  // past 100 nothing is drawn
      {{0, 0, 100}, {{0, 2}, {99, 2}}},
      {{-50, 100}, {{0, 1}, {49, 1}, {50, 0}, {99, 0}}},  // running sums -50, 50
      {{INT_MAX, INT_MAX, 5}, {{0, 0}, {99, 0}}},         // no overflow of the running sum
      {{INT_MIN, INT_MIN, 100}, {{0, 0}, {99, 0}}},
  };
  for (const Case& c : cases) {
    for (const auto& [r, index] : c.draws) {
      SCOPED_TRACE("draw " + std::to_string(r));
      EXPECT_EQ(IndexForDraw(c.ratios, r), index);
    }
  }
}

class LabelChoice : public configtest::ConfigTest {
 protected:
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is recorded
  // and the test goes on with an empty group, for which GetConfigByLabel returns nullptr.
  static Group Read(const std::string& text) {
    auto group = Group::Parse(text);
    EXPECT_TRUE(group) << group.error();
    return group.value_or(Group{});
  }
};

TEST_F(LabelChoice, AStoredLabelPicksItsFirstConfigurationWithoutADraw) {
  const Group group = Read(Document({Element(R"("userLabel":"UserA","labelRatio":100,"noAdTipsNum":1)"),
                                     Element(R"("userLabel":"UserB","labelRatio":0,"noAdTipsNum":2)"),
                                     Element(R"("userLabel":"UserB","labelRatio":0,"noAdTipsNum":3)")}));
  engine::Random::Seed(7);
  // UserA takes up all draws with its ratio of 100, so only the stored label can lead to UserB,
  // and the first of its two entries has to win.
  const OrVoGameConfig* chosen = group.GetConfigByLabel(std::string("UserB"));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->noAdTipsNum, 2);
  // No draw was taken from the shared random source.
  const uint64_t next = engine::Random::Next();
  // Replays the seed: had the choice used a number, next would be the second of the sequence, not
  // the first.
  engine::Random::Seed(7);
  EXPECT_EQ(engine::Random::Next(), next);
  // Labels match exactly, letter case included.
  engine::Random::Seed(7);
  // No entry matches userb, so a draw follows, and UserA is chosen whatever the number because its
  // ratio covers 0 to 99.
  EXPECT_EQ(group.GetConfigByLabel(std::string("userb"))->noAdTipsNum, 1);
}

TEST_F(LabelChoice, AFreshPlayerIsDrawnByRatio) {
  const Group group = Read(
      Document({Element(R"("userLabel":"UserA","labelRatio":50)"), Element(R"("userLabel":"UserB","labelRatio":50)")}));
  std::map<std::string, int> counts;
  for (int i = 0; i < 1000; ++i) ++counts[group.GetConfigByLabel(std::nullopt)->userLabel];
  // Each label is expected about 500 times, so 430 leaves more than four standard deviations of
  // room.
  EXPECT_GT(counts["UserA"], 430);
  EXPECT_GT(counts["UserB"], 430);
  EXPECT_EQ(counts["UserA"] + counts["UserB"], 1000);
}

// A nullopt means that nothing is stored and leads to a draw, while an empty string is a stored
// label that matches the second entry despite its ratio of 0.
TEST_F(LabelChoice, NoStoredLabelNeverMatchesAnEmptyLabel) {
  const Group group = Read(
      Document({Element(R"("userLabel":"UserA","labelRatio":100)"), Element(R"("userLabel":"","labelRatio":0)")}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(group.GetConfigByLabel(std::nullopt)->userLabel, "UserA");
  EXPECT_EQ(group.GetConfigByLabel(std::string(""))->userLabel, "");
}

// Callers have to handle nullptr: no default configuration is supplied, with or without a stored
// label.
TEST_F(LabelChoice, AnEmptyDocumentHasNothingToChoose) {
  EXPECT_EQ(Read(R"({"configs":[]})").GetConfigByLabel(std::string("UserA")), nullptr);
  EXPECT_EQ(Read("{}").GetConfigByLabel(std::nullopt), nullptr);
}

}  // namespace
