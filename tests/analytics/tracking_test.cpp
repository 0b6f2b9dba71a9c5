/*
 * Follows tracked events from DataTrackingManager to the registered trackers and to the SDK shims,
 * whose calls are read back from journal files in a temporary profile. The own tracker's posts go
 * to a fake poster, where they stay pending until a test completes them, so queueing, sending and
 * delivery can be checked apart. What the own tracker sends depends on the published
 * TrackingSwitches, while the SDK shims get ordinary events without them. The last tests drive the
 * same path from the game and app configuration instead of setting switches and keys by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/analytics.h"
#include "analytics/config_hookup.h"
#include "analytics/event_counter_sdk.h"
#include "analytics/install_attribution_sdk.h"
#include "analytics/usage_analytics_sdk.h"
#include "analytics_fixture.h"
#include "config/app_config.h"
#include "config/config_consumers.h"
#include "config/default_game_config.h"
#include "config/game_config_helper.h"
#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_dir.h"

namespace analytics_test {
namespace {

using ringfall::test_support::ReadLines;

using engine::LogType;
using OrvoGames::Tracking::DataTracker;
using OrvoGames::Tracking::DataTrackingManager;
using OrvoGames::Tracking::OrvoDataTracker;
using OrvoGames::Tracking::SdkJournal;
using OrvoGames::Tracking::TrackingSettings;
using OrvoGames::Tracking::TrackingSwitches;
using OrvoGames::Tracking::TrackParams;

// One recorded trackEvent call. Only the presence of the parameters is kept, so no pointer is held
// after the call has returned.
struct Seen {
  std::string event;
  std::string label;
  bool hadParameters;
};

// Keeps the calls it receives in order, so a test can check what the manager hands to a tracker
// without any posting. Tests register it by address, so it has to be unregistered before it goes
// out of scope.
struct RecordingTracker : DataTracker {
  static constexpr const char* TypeName() { return "RecordingTracker"; }
  void init(const std::string&) override {}
  void trackEvent(const std::string& e, const std::string& label, const TrackParams* p) override {
    seen.push_back({e, label, p != nullptr});
  }
  void trackLevel(const std::string&, const std::string&) override {}
  std::vector<Seen> seen;
};

// Stands for a back-end that fails on every event, to check that one tracker's exception does not
// stop the others.
struct ThrowingTracker : DataTracker {
  static constexpr const char* TypeName() { return "ThrowingTracker"; }
  void init(const std::string&) override {}
  void trackEvent(const std::string&, const std::string&, const TrackParams*) override {
    throw std::runtime_error("back-end down");
  }
  void trackLevel(const std::string&, const std::string&) override {}
};

// Returns the calls one SDK shim has written, one JSON document per line, oldest first. The flush
// comes first so that lines still held in memory are in the file when it is read. A line that is
// not valid JSON throws and fails the test.
std::vector<nlohmann::json> Journal(const char* file) {
  SdkJournal::Flush();
  std::vector<nlohmann::json> out;
  for (const std::string& line : ReadLines(SdkJournal::PathOf(file))) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Keeps the order of the lines and passes over those without an event id, such as the session
// start, so tests can compare events alone.
std::vector<std::string> EventIdsIn(const std::vector<nlohmann::json>& lines) {
  std::vector<std::string> ids;
  for (const auto& line : lines) {
    if (line.contains("eventId")) ids.push_back(line["eventId"]);
  }
  return ids;
}

class TrackingTest : public AnalyticsTest {
 protected:
  // The device id and the journal directory are set before StartUp, so nothing that tracking does
  // from then on can see the previous values. The fatal assert keeps a test body from running with
  // a null manager.
  void SetUp() override {
    AnalyticsTest::SetUp();
    engine::Device::SetDeviceUniqueIdentifier("device-0001");
    SdkJournal::SetDirectory(profile.Path());
    OrvoDataTracker::StartUp();
    manager = DataTrackingManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // The frame's pump, which starts what the main thread queued.
  static void Pump() { OrvoGames::Net::EventReport::Instance().sender().Pump(); }
  // Completing a post can let the sender start the next one, so this goes on until a round finds
  // nothing pending.
  void DeliverAll() {
    Pump();
    while (eventPosts.CompleteAll(OrvoGames::Net::PostOutcome::Delivered) > 0) {
    }
  }
  // Lists the event names in the order in which their posts started. Completed posts stay in the
  // list, so it can be read before or after delivery.
  std::vector<std::string> PostedEvents() {
    std::vector<std::string> names;
    for (const std::string& p : eventPosts.payloads()) names.push_back(nlohmann::json::parse(p)["eventName"]);
    return names;
  }
  ringfall::test_support::TempDir profile{"ringfall-analytics"};
  DataTrackingManager* manager = nullptr;
};

TEST_F(TrackingTest, OwnTrackerWaitsForTheSwitchWhileTheSdksGetEvents) {
  // Init itself tracks "EnterGame", which is why the journal below holds that event ahead of the
  // one tracked here.
  manager->Init(TrackingSettings{});
  manager->trackEvent("Interstitial_RequestShow");
  Frames(2);
  EXPECT_TRUE(eventPosts.posts().empty());
  EXPECT_EQ(EventIdsIn(Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal)),
            (std::vector<std::string>{"EnterGame", "Interstitial_RequestShow"}));

  // Only the base switch is on, and ordinary events must not pass through it.
  TrackingSwitches::Publish({.openDataTracker = false, .openDataTrackerBase = true});
  manager->trackEvent("Interstitial_RequestShow");
  Frames(1);
  EXPECT_TRUE(eventPosts.posts().empty());
}

TEST_F(TrackingTest, EventDocumentHoldsNameDeviceBlockAndParametersInOrder) {
  TrackingSwitches::Publish({.openDataTracker = true});
  Frames(1);  // the start-up report
  // The start-up report takes index 0, so the event tracked below is found at index 1. It is
  // completed first to leave the sender free for the next post.
  eventPosts.CompleteAll(OrvoGames::Net::PostOutcome::Delivered);
  clock.Advance(2.0);
  manager->trackEvent("CanShowInterstitial", {{"canShow", "True"}, {"numCount", "1"}});
  Pump();
  ASSERT_EQ(eventPosts.posts().size(), 2u);
  // Compared as text, since parsing would lose the order of the keys. An ordinary event carries a
  // short device block of three keys, and its time comes from the test clock, which stands still
  // between the call and this line.
  const std::string expected = "{\"eventName\":\"CanShowInterstitial\",\"userInfo\":{\"identifier\":\"" +
                               engine::Device::packageId() + "\",\"idfa\":\"" +
                               engine::Device::deviceUniqueIdentifier() + "\",\"currentTimeMillis\":\"" +
                               std::to_string(engine::Time::UnixMillis()) +
                               "\"},\"parameters\":{\"canShow\":\"True\",\"numCount\":\"1\"}}";
  EXPECT_EQ(eventPosts.payloads()[1], expected);
  EXPECT_EQ(eventPosts.posts()[1].url, "https://reports.test/event");
}

TEST_F(TrackingTest, EventWithoutParametersSendsAnEmptyObject) {
  TrackingSwitches::Publish({.openDataTracker = true});
  manager->trackEvent("RewardVideo_ReqeustShow");
  // Pump is used instead of a frame, so the start-up report does not go out and the event is the
  // only post.
  Pump();
  ASSERT_EQ(eventPosts.posts().size(), 1u);
  const auto doc = nlohmann::json::parse(eventPosts.payloads()[0]);
  EXPECT_EQ(doc.size(), 3u);
  EXPECT_EQ(doc["parameters"], nlohmann::json::object());
}

TEST_F(TrackingTest, StartUpReportGoesOnceWithTheFullDeviceBlock) {
  // Without published switches the start-up report has to wait, and it must not be lost: the first
  // frame after publishing sends it.
  Frames(2);
  EXPECT_TRUE(eventPosts.posts().empty());
  TrackingSwitches::Publish({.openDataTracker = true});
  Frames(1);
  // Three more rounds of delivery and a frame would bring out a second start-up report if the
  // tracker did not remember that it had sent one.
  for (int i = 0; i < 3; ++i) {
    eventPosts.CompleteAll(OrvoGames::Net::PostOutcome::Delivered);
    Frames(1);
  }
  ASSERT_EQ(PostedEvents(), std::vector<std::string>{"OrvoDataTracker_Init"});
  // ordered_json keeps the keys as they were written. The plain json type sorts them by name and
  // would hide a change of order.
  const auto info = nlohmann::ordered_json::parse(eventPosts.payloads()[0])["userInfo"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : info.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"device", "deviceModel", "operatingSystem", "version", "idfa", "internet",
                                            "currentTimeMillis", "identifier", "udid"}));
  EXPECT_EQ(info["device"], "android");
  EXPECT_EQ(info["udid"], "device-0001");
  // The start-up report belongs to the own tracker alone and does not pass through the SDK shims.
  EXPECT_TRUE(Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal).empty());
}

TEST_F(TrackingTest, BaseEventsFollowTheirOwnSwitchAndSkipTheSdks) {
  // Nothing is published yet, so this loss of focus is dropped and not kept for later. That is why
  // "Base_Backstage" appears once below although focus is lost twice.
  manager->OnApplicationFocus(false);
  TrackingSwitches::Publish({.openDataTrackerBase = true});
  manager->OnApplicationFocus(false);
  manager->OnApplicationFocus(true);
  // Init produces both "Base_StartGame" and "EnterGame". With only the base switch on, the first
  // is posted and the second reaches the SDK journals alone.
  manager->Init(TrackingSettings{});
  DeliverAll();
  EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Base_Backstage", "Base_Reception", "Base_StartGame"}));
  EXPECT_EQ(EventIdsIn(Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal)),
            std::vector<std::string>{"EnterGame"});
}

TEST_F(TrackingTest, SecondTrackerOfATypeIsRefused) {
  engine::LogCapture log;
  // SetUp has already started the tracker. StartUp may be repeated quietly, while registering the
  // same type directly is refused with an error line, and in both cases the count stays at one.
  OrvoDataTracker::StartUp();  // a second start-up registers nothing
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_FALSE(manager->RegisterTracker(OrvoDataTracker::Instance()));
  EXPECT_EQ(log.Count(LogType::Error, "Tracker [OrvoDataTracker] has been registered!"), 1);
  EXPECT_EQ(manager->trackerCount(), 1u);
}

TEST_F(TrackingTest, ThrowingTrackerIsLoggedAndTheOthersStillGetTheEvent) {
  ThrowingTracker broken;
  RecordingTracker recorder;
  ASSERT_TRUE(manager->RegisterTracker(&broken));
  ASSERT_TRUE(manager->RegisterTracker(&recorder));
  engine::LogCapture log;
  manager->trackEvent("Uparpu_Banner_Show", {{"position", "GameOver"}});
  // The exception has to be caught for each tracker by itself: the recorder and the usage SDK both
  // get the event, and the exception's text ends up in the error log.
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_TRUE(recorder.seen[0].hadParameters);
  EXPECT_EQ(log.Count(LogType::Error, "back-end down"), 1);
  EXPECT_EQ(EventIdsIn(Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal)),
            std::vector<std::string>{"Uparpu_Banner_Show"});
  // Both trackers are locals that the manager knows by address, so they are taken out before the
  // test returns.
  manager->UnregisterTracker(&broken);
  manager->UnregisterTracker(&recorder);
}

TEST_F(TrackingTest, LabelIsTheStoredUserLabelOrEmpty) {
  RecordingTracker recorder;
  manager->RegisterTracker(&recorder);
  manager->trackEvent("CanShowReward", {{"canShow", "False"}, {"numCount", "1"}});
  // Storing the label is not enough for the next event to carry it. Without the frame below, the
  // second event could still go out with the old, empty label.
  engine::PlayerPrefs::SetString("userLabel", "UserB");
  Frames(1);  // the label is read once per frame
  manager->trackEvent("CanShowReward", {{"canShow", "False"}, {"numCount", "2"}});
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].label, "");
  EXPECT_EQ(recorder.seen[1].label, "UserB");
  const auto usage = Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal);
  ASSERT_EQ(usage.size(), 2u);
  EXPECT_EQ(usage[0]["label"], "");
  EXPECT_EQ(usage[1]["label"], "UserB");
  EXPECT_EQ(usage[1]["parameters"]["numCount"], "2");
  manager->UnregisterTracker(&recorder);
}

TEST_F(TrackingTest, SdksStartWithMaskedKeysAndGetEveryEvent) {
  engine::LogCapture log;
  TrackingSettings settings;
  settings.talkingDataKey = "TDKEY-0123456789";
  settings.channelID = "store";
  settings.appFlyersKey = "AFKEY-0123456789";
  settings.trackingIOKey = "TIOKEY-0123456789";
  settings.applicationID = "com.example.app";
  manager->Init(settings);
  manager->trackEvent("Uparpu_Interstitial_Click", {{"position", "Comeback"}});

  // A key is shown as its first four characters and an ellipsis, written here as its three UTF-8
  // bytes: "TIOKEY-0123456789" becomes "TIOK" and the ellipsis.
  EXPECT_EQ(log.Count(LogType::Info, "TrackingIO Key:TIOK\xE2\x80\xA6"), 1);
  const auto usage = Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal);
  ASSERT_GE(usage.size(), 3u);
  EXPECT_EQ(usage[1]["call"], "sessionStarted");
  EXPECT_EQ(usage[1]["appKey"], "TDKE\xE2\x80\xA6");
  EXPECT_EQ(usage[1]["channel"], "store");
  const auto counter = Journal(OrvoGames::Tracking::EventCounterSdk::kJournal);
  EXPECT_EQ(counter[0]["appKey"], "TIOK\xE2\x80\xA6");
  EXPECT_EQ(EventIdsIn(counter), (std::vector<std::string>{"EnterGame", "Uparpu_Interstitial_Click"}));
  const auto attribution = Journal(OrvoGames::Tracking::InstallAttributionSdk::kJournal);
  // Three start-up lines, for the key, the app id and the callback object, and then the one event.
  ASSERT_EQ(attribution.size(), 4u);
  EXPECT_EQ(attribution[0]["key"], "AFKE\xE2\x80\xA6");
  EXPECT_EQ(attribution[1]["appId"], "com.example.app");
  EXPECT_EQ(attribution[2]["callbackObject"], "DataTrackingManager");
  EXPECT_EQ(attribution[3]["eventId"], "Uparpu_Interstitial_Click");
  EXPECT_EQ(attribution[3]["parameters"]["position"], "Comeback");
  // EnterGame went out before the attribution SDK was started.
  for (const char* file :
       {OrvoGames::Tracking::UsageAnalyticsSdk::kJournal, OrvoGames::Tracking::EventCounterSdk::kJournal,
        OrvoGames::Tracking::InstallAttributionSdk::kJournal}) {
    // The raw lines are searched instead of chosen fields, so a key written in full would be found
    // wherever it stands. The digits are the tail shared by all three keys, which masking must
    // remove.
    for (const std::string& line : ReadLines(SdkJournal::PathOf(file))) {
      EXPECT_EQ(line.find("0123456789"), std::string::npos) << line;
    }
  }
  for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("0123456789"), std::string::npos) << line.message;
}

TEST_F(TrackingTest, LogShowsEventsAndParametersButNoDeviceIds) {
  engine::LogCapture log;
  TrackingSwitches::Publish({.openDataTracker = true});
  // The frame sends the start-up report, whose log line is checked below along with that of the
  // ordinary event.
  Frames(1);
  manager->trackEvent("CanShowInterstitial", {{"canShow", "True"}, {"numCount", "3"}});
  EXPECT_EQ(log.Count(LogType::Info,
                      "+++++++++++++++++++++trackEvent:CanShowInterstitial, jsonParams:"
                      "{\"canShow\": \"True\",\"numCount\": \"3\"}"),
            1);
  EXPECT_EQ(log.Count(LogType::Info, "####Orvo DataTracker: eventId:OrvoDataTracker_Init"), 1);
  EXPECT_EQ(log.Count(LogType::Info, "Orvo DataTracker: eventId:CanShowInterstitial, params:"), 1);
  for (const auto& line : log.Lines()) {
    // Two ids are looked for, because the device blocks carry the one set in SetUp as "udid" and
    // the one the engine reports as "idfa". Neither may appear in a log line of any level.
    EXPECT_EQ(line.message.find("device-0001"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(engine::Device::deviceUniqueIdentifier()), std::string::npos) << line.message;
  }
}

TEST_F(TrackingTest, DeviceBlockCarriesTheTimeOfEachSend) {
  TrackingSwitches::Publish({.openDataTracker = true});
  manager->trackEvent("EnterGame");
  // Both events are tracked before anything is pumped, so the 5 seconds can show up only if the
  // time is taken when an event is tracked. If it were taken when the post starts, the difference
  // would be 0 and not 5000 ms.
  clock.Advance(5.0);
  manager->trackEvent("EnterGame");
  DeliverAll();
  ASSERT_EQ(eventPosts.payloads().size(), 2u);
  const auto first = nlohmann::json::parse(eventPosts.payloads()[0])["userInfo"]["currentTimeMillis"];
  const auto second = nlohmann::json::parse(eventPosts.payloads()[1])["userInfo"]["currentTimeMillis"];
  EXPECT_EQ(std::stoll(second.get<std::string>()) - std::stoll(first.get<std::string>()), 5000);
  // The shared device block keeps the time of the latest event.
  EXPECT_EQ(OrvoDataTracker::userInfo().Find("currentTimeMillis")->c_str(), second.get<std::string>());
}

TEST_F(TrackingTest, ManagerAndTrackerSurviveSceneReloads) {
  engine::SceneManager::RegisterScene("Game", [] { engine::GameObject::Create("level"); });
  engine::SceneManager::LoadSceneNow("Game");
  // LoadScene leaves the change to a later frame, unlike LoadSceneNow, so the frames below are
  // needed for the second reload to happen.
  engine::SceneManager::LoadScene("Game");
  Frames(2);
  EXPECT_EQ(DataTrackingManager::Instance(), manager);
  EXPECT_EQ(manager->trackerCount(), 1u);
}

}  // namespace
}  // namespace analytics_test

namespace analytics_test {
namespace {

// Adds the hooks between configuration and tracking. The configuration and the startTracking hook
// outlive a single test, so both are cleared before the base fixture takes tracking down.
class ConfigHookupTest : public TrackingTest {
 protected:
  void TearDown() override {
    OrvoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    ::Config::ConfigConsumers::Get().startTracking = nullptr;
    TrackingTest::TearDown();
  }
};

TEST_F(ConfigHookupTest, PublishingTheConfigurationSetsTheSwitches) {
  // Connecting alone publishes nothing. The switches follow when a configuration is set, with no
  // frame in between, and setting a null configuration withdraws them again.
  OrvoGames::Tracking::ConnectToConfiguration();
  EXPECT_FALSE(TrackingSwitches::published());
  auto config = std::make_shared<OrvoGames::Config::DefaultGameConfig>();
  config->openDataTracker = true;
  config->openErrorReport = true;
  OrvoGames::Config::GameConfigHelper::SetGameConfig(config);
  EXPECT_TRUE(TrackingSwitches::shouldOpenDataTracker());
  EXPECT_TRUE(TrackingSwitches::shouldOpenErrorReport());
  EXPECT_FALSE(TrackingSwitches::shouldOpenDataTrackerBase());
  OrvoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
  EXPECT_FALSE(TrackingSwitches::published());
}

TEST_F(ConfigHookupTest, OwnersStartUpStartsTrackingWithTheLocalisedKey) {
  OrvoGames::Tracking::ConnectToConfiguration();
  // The only talkingDataKey stands in the "en" entry, so the masked "TD-E" below shows that the
  // localised value was used. The trackingIOKey comes from the top level.
  const auto app = OrvoGames::BuildTools::Config::AppConfig::Parse(
      R"({"channelID":"store","trackingIOKey":"TIOKEY-99","localizedConfigs":[{"lang":"en","talkingDataKey":"TD-EN-1234"}]})");
  ASSERT_TRUE(app);
  ASSERT_TRUE(::Config::ConfigConsumers::Get().startTracking);
  ::Config::ConfigConsumers::Get().startTracking(*app);
  const auto usage = Journal(OrvoGames::Tracking::UsageAnalyticsSdk::kJournal);
  ASSERT_GE(usage.size(), 2u);
  EXPECT_EQ(usage[1]["appKey"], "TD-E\xE2\x80\xA6");
  EXPECT_EQ(usage[1]["channel"], "store");
  EXPECT_EQ(EventIdsIn(Journal(OrvoGames::Tracking::EventCounterSdk::kJournal)), std::vector<std::string>{"EnterGame"});
}

}  // namespace
}  // namespace analytics_test
