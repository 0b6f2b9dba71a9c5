/*
 * Checks that ad shows leave the expected events, in order, in the usage analytics journal on
 * disk. The fixture points SdkJournal at a temporary folder, the test shows an interstitial and
 * then a rewarded video, and Journal() reads the file back as pairs of event id and position.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "analytics/sdk_journal.h"
#include "analytics/usage_analytics_sdk.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using OrvoGames::Tracking::SdkJournal;

// The ad events reach the analytics SDK stand-ins, which write them to their
// journal in the profile folder.
class AdEventsJournalTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The process id and test name keep simultaneous runs and other tests out of this folder.
    folder = std::filesystem::temp_directory_path() / ("ringfall-ads-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SdkJournal::SetDirectory(folder.string());
  }
  void TearDown() override {
    // The journal lets go of the folder before it is deleted.
    SdkJournal::SetDirectory("");
    std::filesystem::remove_all(folder);
    AdsTest::TearDown();
  }
  // (eventId, position) of each event line of the usage analytics journal.
  std::vector<std::pair<std::string, std::string>> Journal() {
    // Flushed first, so that events the journal still holds are in the file when it is read.
    SdkJournal::Flush();
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(SdkJournal::PathOf(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal));
    std::string text;
    while (std::getline(in, text)) {
      // With exceptions turned off, a malformed line gives a discarded value, which is_object()
      // then rejects.
      const auto line = nlohmann::json::parse(text, nullptr, false);
      if (!line.is_object() || line.value("call", "") != "onEvent") continue;
      std::string position;
      if (line.contains("parameters") && line["parameters"].is_object())
        position = line["parameters"].value("position", "");
      out.emplace_back(line.value("eventId", ""), position);
    }
    return out;
  }
  std::filesystem::path folder;
};

TEST_F(AdEventsJournalTest, EachShowLeavesItsEventsInTheJournal) {
  auto* m = ringfall::ads::AdManager::Instance();
  m->InitAd({MediationConfig()}, GameConfig(0));
  // Covers the fixture's 0.1 s init delay and 1 s load delay.
  Run(1.1);
  m->ShowInterstitial(nullptr, "GameOver");
  // Outlasts the 5 s show, so the interstitial has ended before the next request.
  Run(6.0);
  m->ShowRewardedVideo(nullptr, "UseNewSkin");
  Run(6.0);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Interstitial_RequestShow", ""},
      {"Uparpu_Interstitial_Show", "GameOver"},
      {"RewardVideo_ReqeustShow", ""},
      {"Uparpu_RewardedVideo_Show", "UseNewSkin"},
  };
  EXPECT_EQ(Journal(), expected);
}

}  // namespace
}  // namespace adstest
