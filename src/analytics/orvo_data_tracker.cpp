/*
 * Turns game events into JSON documents that carry cached device data, and hands them to
 * EventReport. StartUp fills a short and a full device block; trackEvent and trackBase then check
 * their own switches and meet in track, which stamps the time and builds the document. The blocks
 * are shared between threads under one mutex, while two atomic flags gate sending and the one-off
 * start-up event. Update sends that event once the switch opens and pumps the report queues.
 */
#include "analytics/orvo_data_tracker.h"

#include <mutex>

#include "analytics/data_tracking_manager.h"
#include "analytics/dictionary_log_text.h"
#include "analytics/event_ids.h"
#include "analytics/event_report.h"
#include "analytics/json_text.h"
#include "analytics/report_pump.h"
#include "analytics/tracking_switches.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"

namespace OrvoGames::Tracking {
namespace {

// Both blocks share one mutex, which must be held for every read or write of them.
struct Blocks {
  std::mutex mutex;
  TrackParams userInfo;
  TrackParams allUserInfo;
};

// Allocated once and never freed, so a thread still tracking while statics are destroyed finds a
// live mutex.
Blocks& DeviceBlocks() {
  static Blocks* blocks = new Blocks();
  return *blocks;
}

const char* ReachabilityName(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable:
      return "NotReachable";
    case engine::NetworkReachability::ViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the cases above, which counts as no connection.
  return "NotReachable";
}

}  // namespace

void OrvoDataTracker::StartUp() {
  {
    // The lock ends with this scope, before the instance and the manager are touched. std::mutex
    // is not recursive, so holding it there would deadlock as soon as either asked for userInfo()
    // or tracked an event.
    Blocks& b = DeviceBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    const std::string idfa = engine::Device::deviceUniqueIdentifier();
    const std::string now = std::to_string(engine::Time::UnixMillis());
    b.allUserInfo.Clear();
    b.allUserInfo.Set("device", "android");
    b.allUserInfo.Set("deviceModel", engine::Device::deviceModel());
    b.allUserInfo.Set("operatingSystem", engine::Device::operatingSystem());
    b.allUserInfo.Set("version", engine::Device::appVersion());
    // Comes from the same call as "udid" below, so both keys carry the device's unique identifier.
    b.allUserInfo.Set("idfa", idfa);
    b.allUserInfo.Set("internet", ReachabilityName(engine::Device::internetReachability()));
    b.allUserInfo.Set("currentTimeMillis", now);
    b.allUserInfo.Set("identifier", engine::Device::packageId());
    b.allUserInfo.Set("udid", engine::Device::deviceUniqueIdentifier());
    // The short block starts without "currentTimeMillis"; track adds it with the first event that
    // uses this block.
    b.userInfo.Clear();
    b.userInfo.Set("identifier", engine::Device::packageId());
    b.userInfo.Set("idfa", idfa);
  }
  OrvoDataTracker* tracker = Instance();
  DataTrackingManager* manager = DataTrackingManager::Instance();
  // A second start-up of the run keeps the one registration.
  if (tracker && manager && !manager->HasTracker<OrvoDataTracker>()) manager->RegisterTracker(tracker);
}

// The copy is made before the guard is destroyed, so the caller gets a consistent block and needs
// no lock.
TrackParams OrvoDataTracker::userInfo() {
  std::lock_guard<std::mutex> lock(DeviceBlocks().mutex);
  return DeviceBlocks().userInfo;
}

TrackParams OrvoDataTracker::allUserInfo() {
  std::lock_guard<std::mutex> lock(DeviceBlocks().mutex);
  return DeviceBlocks().allUserInfo;
}

void OrvoDataTracker::AwakeValidly() { IsRegister = true; }

void OrvoDataTracker::OnDestroy() {
  // Never creates the manager: at the end of the run it may already be gone.
  if (DataTrackingManager::IsInstantiated()) {
    if (DataTrackingManager* manager = DataTrackingManager::Instance()) manager->UnregisterTracker(this);
  }
}

// Nothing to set up per tracker, as StartUp fills the blocks, and level changes are not reported
// here.
void OrvoDataTracker::init(const std::string&) {}
void OrvoDataTracker::trackLevel(const std::string&, const std::string&) {}

// The label is ignored; only the name and the parameters reach the document.
void OrvoDataTracker::trackEvent(const std::string& eventName, const std::string&, const TrackParams* parameters) {
  if (TrackingSwitches::shouldOpenDataTracker()) track(eventName, parameters, Block::User);
}

void OrvoDataTracker::trackBase(const std::string& eventName, const TrackParams* parameters) {
  if (TrackingSwitches::shouldOpenDataTrackerBase()) track(eventName, parameters, Block::User);
}

std::string OrvoDataTracker::WriteTrackData(const std::string& eventName, const TrackParams& userInfo,
                                            const TrackParams& parameters) {
  std::string text;
  // An estimate that saves regrowth, not a limit: a 10-byte name with 3 + 2 entries reserves 64 +
  // 10 + 200 = 274 bytes.
  text.reserve(64 + eventName.size() + 40 * (userInfo.size() + parameters.size()));
  text += "{\"eventName\":";
  AppendJsonString(text, eventName);
  text += ",\"userInfo\":";
  AppendJsonObject(text, userInfo);
  text += ",\"parameters\":";
  AppendJsonObject(text, parameters);
  text += '}';
  return text;
}

void OrvoDataTracker::track(const std::string& eventName, const TrackParams* parameters, Block block) {
  // Events that come before registration are dropped, not kept for later.
  if (!IsRegister) return;
  engine::Log::Info("####Orvo DataTracker: eventId:" + eventName);
  // Stands in for a null dictionary, so the document still has "parameters":{}.
  static const TrackParams kNone;
  const TrackParams& params = parameters ? *parameters : kNone;
  std::string document;
  {
    Blocks& b = DeviceBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    TrackParams& info = block == Block::AllUser ? b.allUserInfo : b.userInfo;
    // The shared block keeps the time, so later events carry the newer one.
    info.Set("currentTimeMillis", std::to_string(engine::Time::UnixMillis()));
    // Written under the lock because info refers to the shared block. The result is a string of
    // its own, so sending and logging run without the lock.
    document = WriteTrackData(eventName, info, params);
  }
  Net::EventReport::Instance().SendEvent(document);
  // The document carries device ids: only the event's own parameters go to the log.
  std::string line;
  line.reserve(128);
  line += "Orvo DataTracker: eventId:";
  line += eventName;
  line += ", params:";
  line += DictionaryLogText(params);
  engine::Log::Info(line);
}

void OrvoDataTracker::Update() {
  if (!IsTrackInit && TrackingSwitches::shouldOpenDataTracker()) {
    // Raised before the send, so later frames skip this branch; while the switch is off, the test
    // is repeated each frame.
    IsTrackInit = true;
    track(EventIds::OrvoDataTracker_Init, nullptr, Block::AllUser);
  }
  // Runs whether tracking is allowed or not, so reports already queued still get their retries.
  PumpReports();
}

void OrvoDataTracker::ResetStatics() {
  // The gate closes before the blocks are emptied, so a track call that starts later returns early
  // instead of sending an event without device data.
  IsRegister = false;
  IsTrackInit = false;
  Blocks& b = DeviceBlocks();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.userInfo.Clear();
  b.allUserInfo.Clear();
}

}  // namespace OrvoGames::Tracking
