#pragma once
// OrvoDataTracker: the game's own event tracker. Each event goes as one
// JSON document {"eventName", "userInfo", "parameters"} to the event
// endpoint, only while the published remote configuration allows it. The
// full device block goes once per run, in the first frame tracking is
// allowed ("OrvoDataTracker_Init"). Its per-frame step also drives the
// report queues' retries and flushes the SDK journals.

#include <atomic>
#include <string>

#include "analytics/data_tracker.h"
#include "analytics/track_params.h"
#include "platform/singleton_component.h"

namespace OrvoGames::Tracking {

class OrvoDataTracker : public ringfall::platform::SingletonComponent<OrvoDataTracker>, public DataTracker {
 public:
  static constexpr const char* TypeName() { return "OrvoDataTracker"; }

  // Set when the instance is created; nothing is sent before.
  static inline std::atomic<bool> IsRegister{false};
  // The start-up report has been sent.
  static inline std::atomic<bool> IsTrackInit{false};

  // The start-up step, once per run before any tracking: fills the device
  // blocks, creates the instance and registers it with the tracking manager.
  static void StartUp();

  // Copies of the device blocks: "identifier", "idfa", "currentTimeMillis";
  // and the full block sent once.
  static TrackParams userInfo();
  static TrackParams allUserInfo();

  void init(const std::string& parameters) override;
  void trackEvent(const std::string& eventName, const std::string& label, const TrackParams* parameters) override;
  void trackLevel(const std::string& type, const std::string& level) override;

  // Events of the tracker alone (not the SDKs), behind their own switch.
  static void trackBase(const std::string& eventName, const TrackParams* parameters = nullptr);
  // Sends one event with the short or the full device block.
  enum class Block { User, AllUser };
  static void track(const std::string& eventName, const TrackParams* parameters, Block block);

  // The JSON document of one event.
  static std::string WriteTrackData(const std::string& eventName, const TrackParams& userInfo,
                                    const TrackParams& parameters);

  // Back to the state before StartUp (tests).
  static void ResetStatics();

  void Update() override;
  void OnDestroy() override;

 protected:
  void AwakeValidly() override;
};

}  // namespace OrvoGames::Tracking
