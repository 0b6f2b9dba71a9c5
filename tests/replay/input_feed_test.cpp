// The input seam replays use: the hook sees each queued event once, in
// order, and what it leaves is what the frame applies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::InputEventKind;

class InputFeed : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::SetFrameEventsHook(nullptr);
    Input::Reset();
  }
};

TEST_F(InputFeed, EachEventIsSeenOnceEvenWhenPutOffAFrame) {
  std::vector<std::vector<InputEvent>> seen;
  Input::SetFrameEventsHook([&](std::vector<InputEvent>& fresh) { seen.push_back(fresh); });
  // A press and a release of one finger in one frame: the release waits a frame.
  Input::TouchDown(1, {10, 20});
  Input::TouchUp(1, {11, 21});
  Input::MouseMove({5, 6});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  Input::BeginFrame();  // the release applies now, but is not seen again
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Input::CancelAll();
  Input::BeginFrame();
  ASSERT_EQ(seen.size(), 3u);
  const std::vector<InputEvent> first = {{InputEventKind::TouchDown, 1, 0, {10, 20}},
                                         {InputEventKind::TouchUp, 1, 0, {11, 21}},
                                         {InputEventKind::MouseMove, 0, 0, {5, 6}}};
  EXPECT_EQ(seen[0], first);
  EXPECT_TRUE(seen[1].empty());
  EXPECT_EQ(seen[2], (std::vector<InputEvent>{{InputEventKind::CancelAll, 0, 0, {}}}));
}

TEST_F(InputFeed, TheHookReplacesLiveEvents) {
  const std::vector<InputEvent> recorded = {{InputEventKind::MouseDown, 0, 1, {3, 4}}};
  Input::SetFrameEventsHook([&](std::vector<InputEvent>& fresh) { fresh = recorded; });
  Input::MouseDown(0, {100, 100});  // live: left out
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition().x, 3.0f);
}

TEST_F(InputFeed, FedEventsArePutOffJustAsLiveOnes) {
  // The same queue gives the same frames whether typed live or fed.
  auto run = [](bool feed) {
    Input::Reset();
    const std::vector<InputEvent> events = {{InputEventKind::TouchDown, 7, 0, {1, 1}},
                                            {InputEventKind::TouchUp, 7, 0, {2, 2}},
                                            {InputEventKind::TouchDown, 7, 0, {3, 3}}};
    if (feed) {
      Input::SetFrameEventsHook([events, fed = false](std::vector<InputEvent>& fresh) mutable {
        if (!fed) fresh = events;
        fed = true;
      });
    } else {
      Input::SetFrameEventsHook(nullptr);
      Input::TouchDown(7, {1, 1});
      Input::TouchUp(7, {2, 2});
      Input::TouchDown(7, {3, 3});
    }
    std::vector<int> phases;
    for (int i = 0; i < 4; ++i) {
      Input::BeginFrame();
      phases.push_back(Input::touchCount() ? static_cast<int>(Input::GetTouch(0).phase) : -1);
    }
    Input::SetFrameEventsHook(nullptr);
    return phases;
  };
  const std::vector<int> live = run(false);
  EXPECT_EQ(run(true), live);
  EXPECT_EQ(live, (std::vector<int>{
                      static_cast<int>(engine::TouchPhase::Began), static_cast<int>(engine::TouchPhase::Ended),
                      static_cast<int>(engine::TouchPhase::Began), static_cast<int>(engine::TouchPhase::Stationary)}));
}

}  // namespace
