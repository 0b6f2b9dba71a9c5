// The A/B label: drawn once for a fresh player, stored, and choosing the same
// configuration after a restart of the program (a reopened store).
#include "config/user_label.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "config_fixture.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/storage/player_prefs.h"

namespace {

using Config::OrVoGameConfig;
using configtest::Document;
using configtest::Element;
using configtest::ScriptedFetch;
using Manager = OrvoGames::Config::ConfigManager<OrVoGameConfig>;

const std::string kTwoLabels = Document({Element(R"("userLabel":"UserA","labelRatio":50,"noAdTipsNum":1)"),
                                         Element(R"("userLabel":"UserB","labelRatio":50,"noAdTipsNum":2)")});

class UserLabelTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-label-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    store_ = dir_ + "/prefs.sqlite";
  }
  void TearDown() override {
    ConfigTest::TearDown();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // One run of the program: open the store, load `document` (remote), close.
  std::string RunOnce(const std::string& document, uint64_t seed) {
    engine::Engine::Reset();
    engine::Random::Seed(seed);
    EXPECT_TRUE(engine::PlayerPrefs::Open(store_));
    ScriptedFetch server;
    server.fallback = ScriptedFetch::Ok(document);
    Manager manager;
    manager.SetFetch(server.fetch());
    manager.Init(MakeHost(), "https://h/{0}/{1}", {}, {}, nullptr, {});
    RunSeconds(1);
    const std::string chosen = manager.GetConfig()->userLabel;
    EXPECT_EQ(engine::PlayerPrefs::GetString("userLabel"), chosen);
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    return chosen;
  }

  std::string dir_;
  std::string store_;
};

TEST_F(UserLabelTest, AbsentUntilAConfigurationIsChosen) {
  EXPECT_EQ(OrvoGames::Config::ReadUserLabel(), std::nullopt);
  OrvoGames::Config::StoreUserLabel("");
  EXPECT_EQ(OrvoGames::Config::ReadUserLabel(), std::optional<std::string>(""));
}

TEST_F(UserLabelTest, IsDrawnOnceAndSurvivesRestarts) {
  // Different seeds draw differently for fresh players...
  std::map<std::string, int> fresh;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ++fresh[RunOnce(kTwoLabels, seed)];
  }
  EXPECT_GT(fresh["UserA"], 8);
  EXPECT_GT(fresh["UserB"], 8);

  // ...but a returning player keeps the first draw whatever the later seeds.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  const std::string first = RunOnce(kTwoLabels, 99);
  for (uint64_t seed = 1; seed <= 20; ++seed) EXPECT_EQ(RunOnce(kTwoLabels, seed), first) << "seed " << seed;
}

TEST_F(UserLabelTest, ALabelGoneFromTheDocumentIsDrawnAgainAndStored) {
  const std::string first = RunOnce(kTwoLabels, 5);
  const std::string onlyC = Document({Element(R"("userLabel":"UserC","labelRatio":100)")});
  EXPECT_EQ(RunOnce(onlyC, 6), "UserC");
  // UserC is now sticky, even against a document where it has no share.
  const std::string withC = Document(
      {Element(R"("userLabel":"UserA","labelRatio":100)"), Element(R"("userLabel":"UserC","labelRatio":0)")});
  EXPECT_EQ(RunOnce(withC, 7), "UserC");
  (void)first;
}

}  // namespace
