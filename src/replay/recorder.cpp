/*
 * Collects a run into a ReplayFile while it is played. Begin hooks the input seam and the round
 * events, whose entries carry the current frame number; BeforeTick advances that number, and Note
 * stamps actions for the tick to come. Take adds the end state to a copy, so the recording itself
 * is left unchanged.
 */
#include "replay/recorder.h"

#include "ball/round_events.h"
#include "engine/device/device.h"
#include "replay/run_state.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace replay {
namespace {

Recorder* g_active = nullptr;

}  // namespace

Recorder::~Recorder() { Stop(); }

Recorder* Recorder::Active() { return g_active; }

void Recorder::Begin(ReplayFile header) {
  Stop();
  file_ = std::move(header);
  file_.events.clear();
  file_.frames.clear();
  file_.rounds.clear();
  frame_ = 0;
  sawAd_ = false;
  screenWidth_ = file_.screenWidth;
  screenHeight_ = file_.screenHeight;
  recording_ = true;
  g_active = this;
  // Both hooks hold `this`, so Stop must remove them before the recorder goes away; the destructor
  // sees to that. Events are only copied here, and the game still receives them.
  engine::Input::SetFrameEventsHook([this](std::vector<engine::InputEvent>& fresh) {
    for (const engine::InputEvent& e : fresh) {
      RecordedEvent r;
      r.frame = frame_;
      r.input = e;
      file_.events.push_back(r);
    }
  });
  roundHandle_ = RoundEvents::Subscribe([this](std::string_view line) {
    file_.rounds.push_back({frame_, std::string(line)});
  });
}

void Recorder::BeforeTick(const FrameTime* time) {
  if (!recording_) return;
  if (BallController::roundState.state == BallController::PlayState::ShowingAd) sawAd_ = true;
  // A resized window changes what the input's pixels mean.
  const int w = engine::Device::screenWidth(), h = engine::Device::screenHeight();
  // Done before the frame count moves, so Note stamps the change for the tick about to run: with
  // frame_ at 7 it gets frame 8.
  if (w != screenWidth_ || h != screenHeight_) {
    screenWidth_ = w;
    screenHeight_ = h;
    Note({"screen", std::to_string(w) + "x" + std::to_string(h), 0});
  }
  ++frame_;
  if (time) file_.frames.push_back(*time);
}

void Recorder::Note(const Action& action) {
  if (!recording_) return;
  RecordedEvent r;
  r.frame = frame_ + 1;  // performed before the coming tick
  r.isAction = true;
  r.action = action;
  file_.events.push_back(r);
}

ReplayFile Recorder::Take() const {
  ReplayFile out = file_;
  out.expect = CaptureRunState(frame_);
  return out;
}

void Recorder::Stop() {
  if (!recording_) return;
  recording_ = false;
  engine::Input::SetFrameEventsHook(nullptr);
  RoundEvents::Unsubscribe(roundHandle_);
  roundHandle_ = 0;
  if (g_active == this) g_active = nullptr;
}

}  // namespace replay
