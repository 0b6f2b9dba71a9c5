#include "replay/player.h"

#include "ball/round_events.h"
#include "engine/core/log.h"
#include "replay/actions.h"
#include "replay/run_state.h"

namespace replay {

Player::Player(ReplayFile file) : file_(std::move(file)) {}

Player::~Player() { Stop(); }

void Player::Begin() {
  Stop();
  frame_ = 0;
  nextAction_ = nextInput_ = 0;
  rounds_.clear();
  active_ = true;
  engine::Input::SetFrameEventsHook([this](std::vector<engine::InputEvent>& fresh) {
    // Live input has no place in a replay.
    fresh.clear();
    const auto& events = file_.events;
    while (nextInput_ < events.size() && events[nextInput_].frame <= frame_) {
      if (!events[nextInput_].isAction) fresh.push_back(events[nextInput_].input);
      ++nextInput_;
    }
  });
  roundHandle_ = RoundEvents::Subscribe([this](std::string_view line) {
    rounds_.push_back({frame_, std::string(line)});
  });
}

FrameTime Player::BeforeTick() {
  // The coming frame's actions were done between the last tick and this
  // one; what they set off counts to the last tick, as when recorded.
  const auto& events = file_.events;
  while (nextAction_ < events.size() && events[nextAction_].frame <= frame_ + 1) {
    if (events[nextAction_].isAction) Actions::Run(events[nextAction_].action);
    ++nextAction_;
  }
  ++frame_;
  if (!file_.frames.empty() && frame_ <= static_cast<int64_t>(file_.frames.size())) {
    return file_.frames[static_cast<std::size_t>(frame_ - 1)];
  }
  FrameTime t;
  t.dt = file_.step;
  return t;
}

ReplayCheck Player::Finish() {
  // Actions noted after the last tick (a run that ended right after one).
  for (; nextAction_ < file_.events.size(); ++nextAction_) {
    const RecordedEvent& e = file_.events[nextAction_];
    if (e.isAction && e.frame == frame_ + 1) Actions::Run(e.action);
  }
  Stop();
  ReplayCheck check;
  check.played = CaptureRunState(frame_);
  check.rounds = rounds_;
  std::string why = DescribeDifference(file_.expect, check.played);
  if (why.empty()) why = DescribeRoundDifference(file_.rounds, rounds_);
  check.ok = why.empty();
  if (check.ok) {
    check.message = "replay ok: frame " + std::to_string(check.played.frame) + ", level " +
                    std::to_string(check.played.level) + ", score " + std::to_string(check.played.score) + ", layer " +
                    std::to_string(check.played.layer);
  } else {
    check.message = "replay differs: " + why;
  }
  return check;
}

void Player::Stop() {
  if (!active_) return;
  active_ = false;
  engine::Input::SetFrameEventsHook(nullptr);
  RoundEvents::Unsubscribe(roundHandle_);
  roundHandle_ = 0;
}

}  // namespace replay
