// Recorder and player without a scene: events and actions keep their
// frames both ways, live input is left out of a replay, and a changed
// replay of the real game says what differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ball/round_events.h"
#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "replay/actions.h"
#include "replay/player.h"
#include "replay/recorder.h"
#include "replay_process_fixture.h"

namespace {

using engine::Input;

// Fixture whose "note" action leaves two traces: its text in done_, which shows that the handler
// ran, and a round event, which shows the frame the round line is filed under. The handler
// captures this, so TearDown must unregister it before the fixture goes away.
class RecorderPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    replay::Actions::Register("note", [this](const replay::Action& a) {
      done_.push_back(a.text);
      RoundEvents::Emit("noted " + a.text);
    });
  }
  void TearDown() override {
    replay::Actions::Unregister("note");
    Input::SetFrameEventsHook(nullptr);
    Input::Reset();
  }
  // One frame as the runners make it: actions and input, then the tick's input stage.
  template <class Recorderish>
  void Frame(Recorderish& r) {
    // BeforeTick has to come before BeginFrame: a player puts its recorded events in place of the
    // live ones there, and BeginFrame then applies them.
    r.BeforeTick();
    Input::BeginFrame();
  }
  std::vector<std::string> done_;
};

TEST_F(RecorderPlayer, EventsAndActionsKeepTheirFrames) {
  replay::Recorder recorder;
  replay::ReplayFile header;
  header.step = 0.5f;
  // The header starts from the device's current size, as the five events expected below leave no
  // room for a screen action.
  header.screenWidth = engine::Device::screenWidth();
  header.screenHeight = engine::Device::screenHeight();
  recorder.Begin(header);
  EXPECT_EQ(replay::Recorder::Active(), &recorder);
  Frame(recorder);  // 1: nothing
  // Performed between frames 1 and 2, this is filed as an event of frame 2, the tick it comes
  // before, while the round line it emits is filed under frame 1, the last one begun.
  replay::Actions::Perform({"note", "a", 0});
  Input::TouchDown(3, {1, 2});
  Frame(recorder);  // 2
  Input::TouchMove(3, {4, 5});
  Input::TouchUp(3, {4, 5});
  Frame(recorder);  // 3
  replay::Actions::Perform({"note", "b", 0});
  recorder.Stop();
  EXPECT_EQ(replay::Recorder::Active(), nullptr);
  replay::ReplayFile file = recorder.Take();
  EXPECT_EQ(file.expect.frame, 3);
  ASSERT_EQ(file.events.size(), 5u);
  EXPECT_EQ(file.events[0].frame, 2);
  EXPECT_TRUE(file.events[0].isAction);
  EXPECT_EQ(file.events[1].frame, 2);
  EXPECT_EQ(file.events[2].frame, 3);
  EXPECT_EQ(file.events[3].frame, 3);
  // Frame 4 never ticks, since expect.frame is 3, yet the action must still be kept and replayed.
  EXPECT_EQ(file.events[4].frame, 4);  // after the last tick
  const std::vector<replay::RoundLine> rounds = {{1, "noted a"}, {3, "noted b"}};
  EXPECT_EQ(file.rounds, rounds);

  // Played back: the same actions and events at the same frames, live input left out.
  done_.clear();
  // Clears what the recording half left in the input state, so the touches seen below come from
  // the replay alone.
  Input::Reset();
  replay::Player player(file);
  player.Begin();
  std::vector<int> touches;
  while (!player.done()) {
    // Finger 99 goes down before every tick; the -1 expected for frame 1 shows that it never
    // reaches the game.
    Input::TouchDown(99, {0, 0});  // live
    player.BeforeTick();
    Input::BeginFrame();
    touches.push_back(Input::touchCount() ? static_cast<int>(Input::GetTouch(0).phase) : -1);
  }
  const replay::ReplayCheck check = player.Finish();
  // "b" belongs after the last tick, so it is checked only once Finish has returned.
  EXPECT_EQ(done_, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(check.rounds, rounds);
  // Frame 1 has no touch, frame 2 the press, and frame 3 both the move and the release, which
  // leaves the phase at Ended.
  EXPECT_EQ(touches, (std::vector<int>{-1, static_cast<int>(engine::TouchPhase::Began),
                                       static_cast<int>(engine::TouchPhase::Ended)}));
}

// Nobody performs an action here: the recorder itself notices the new size and files it as a
// "screen" action in the first frame after the change. The third frame, with the size unchanged,
// adds nothing.
TEST_F(RecorderPlayer, AResizedScreenIsRecordedAndReplayed) {
  engine::Device::SetScreenSize(540, 960);
  replay::Recorder recorder;
  replay::ReplayFile header;
  header.screenWidth = 540;
  header.screenHeight = 960;
  recorder.Begin(header);
  Frame(recorder);
  engine::Device::SetScreenSize(800, 600);  // the window was resized between frames
  Frame(recorder);
  Frame(recorder);
  recorder.Stop();
  const replay::ReplayFile file = recorder.Take();
  ASSERT_EQ(file.events.size(), 1u);
  EXPECT_EQ(file.events[0].frame, 2);
  EXPECT_EQ(file.events[0].action, (replay::Action{"screen", "800x600", 0}));

  // Back to the recorded starting size, so that the later widths can only come from the replayed
  // action.
  engine::Device::SetScreenSize(540, 960);
  replay::Player player(file);
  player.Begin();
  std::vector<int> widths;
  while (!player.done()) {
    player.BeforeTick();
    widths.push_back(engine::Device::screenWidth());
  }
  player.Finish();
  // The width is read after BeforeTick, so frame 2 already sees 800.
  EXPECT_EQ(widths, (std::vector<int>{540, 800, 800}));
  engine::LogCapture log;
  // A missing height and a zero width are both refused with a warning, and the size stays as it
  // was.
  replay::Actions::Run({"screen", "800x", 0});
  replay::Actions::Run({"screen", "0x600", 0});
  EXPECT_EQ(log.Count(engine::LogType::Warning, "bad screen size"), 2);
  EXPECT_EQ(engine::Device::screenWidth(), 800);
}

TEST_F(RecorderPlayer, UnknownActionsAreReportedAndDoNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(replay::Actions::Perform({"no-such-action", "", 0}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "unknown action 'no-such-action'"), 1);
  // "click" is known although this fixture registers only "note".
  EXPECT_TRUE(replay::Actions::Known("click"));
  EXPECT_FALSE(replay::Actions::Known("no-such-action"));
}

TEST_F(RecorderPlayer, AChangedDragMakesTheGameReplayDiffer) {
  // The golden run with one of the bot's drags moved far: the game plays
  // another way and the replay says so rather than "ok".
  const std::string golden = std::string(RINGFALL_TEST_DIR) + "/data/levels_1_3.json";
  replay::ReplayParse parsed = replay::LoadReplayFile(golden);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  int moved = 0;
  for (replay::RecordedEvent& e : parsed->events) {
    // The counter goes up only for TouchMove events, so the third move alone is shifted, by 300 in
    // x. It ends as the number of moves found, and the check below proves that a third one
    // existed.
    if (!e.isAction && e.input.kind == engine::InputEventKind::TouchMove && moved++ == 2) e.input.position.x += 300.0f;
  }
  ASSERT_GT(moved, 2);
  const std::string work = replay_test::TestDir("changed-replay");
  std::filesystem::create_directories(work);
  const auto saved = replay::SaveReplayFile(work + "/changed.json", *parsed);
  ASSERT_TRUE(saved) << saved.error();
  const replay_test::ChildOutcome outcome = replay_test::ReplayInOwnProcess(work + "/changed.json", work);
  // Removed before the assertions, as a failed ASSERT returns at once and would leave the
  // directory behind.
  std::filesystem::remove_all(work);
  // Checked before ok, so that a replay which never ran cannot pass for one that differed.
  ASSERT_TRUE(outcome.ran);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message.rfind("replay differs: ", 0), 0u) << outcome.message;
}

}  // namespace
