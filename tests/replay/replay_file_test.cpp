// The replay file: what is written reads back the same, and damaged or
// hostile files are refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "replay/replay_file.h"
#include "replay_process_fixture.h"

namespace {

using replay::ReplayFile;

// Builds one pointer event. isAction is not touched here, so the event counts as input, and Act()
// is the only helper that turns it on.
replay::RecordedEvent Input(int64_t frame, engine::InputEventKind kind, int64_t source, int button, float x, float y) {
  replay::RecordedEvent e;
  e.frame = frame;
  e.input = {kind, source, button, {x, y}};
  return e;
}

// Builds one action event. isAction has to be set, since it tells the event apart from an input
// event; the input part stays at its defaults.
replay::RecordedEvent Act(int64_t frame, const char* name, const char* text, int number) {
  replay::RecordedEvent e;
  e.frame = frame;
  e.isAction = true;
  e.action = {name, text, number};
  return e;
}

// A fixed-step recording filled with values that are easy to lose in text: the largest 64-bit
// seed, the smallest int, a source id above 32 bits, and a string with a quote, a line break and
// UTF-8 bytes. The damage cases below search for exact pieces of its written form, so a value
// changed here usually needs the matching search text changed too.
ReplayFile Fixed() {
  ReplayFile f;
  f.build = "1.0.0+gabc";
  f.seed = std::numeric_limits<uint64_t>::max();
  f.settings = {7, 3, "de", true, true};
  f.step = 1.0f / 60.0f;
  f.startUnix = 1767225600;
  f.screenWidth = 1080;
  f.screenHeight = 1920;
  // The keys must stay in ascending order, as the parser refuses a profile that is not sorted:
  // renaming "a" to "e" puts it after "b" and fails as "out of order".
  f.profile = {{"a", 1}, {"b", 0.1f}, {"c", std::string("x\"y\n\xe7\x8e\xaf")}, {"d", std::numeric_limits<int>::min()}};
  using K = engine::InputEventKind;
  // Frames may repeat but never go back. The last event sits on frame 5 although the run ends at
  // frame 4, which is the furthest the parser allows: the same event on frame 6 is refused as
  // "after the end of the run".
  f.events = {Act(1, "click", "MenuCanvas/mainScence/tapToPlay", 0),
              Input(1, K::TouchDown, int64_t{1} << 40, 0, 540.25f, 384.0f),
              Input(2, K::TouchMove, int64_t{1} << 40, 0, 1e-7f, -3.5f),
              Input(2, K::TouchUp, -5, 0, 0.0f, 0.0f),
              Input(3, K::TouchCancel, 9, 0, 0.0f, 0.0f),
              Input(3, K::MouseDown, 0, 2, 1.0f, 2.0f),
              Input(3, K::MouseUp, 0, 1, 3.0f, 4.0f),
              Input(4, K::MouseMove, 0, 0, 5.0f, 6.0f),
              Input(4, K::CancelAll, 0, 0, 0.0f, 0.0f),
              Act(5, "close_message", "", -1)};
  f.expect = {4, 8, 120, 3, {{"a", 2}, {"currentLevel", 7}}};
  f.rounds = {{1, "start level 8"}, {4, "pass 0 score 1"}};
  return f;
}

// The same recording as the window makes it, with one entry in frames for each frame played. The
// four entries match the frame count 4 in expect; with one taken out the file is refused.
ReplayFile Windowed() {
  ReplayFile f = Fixed();
  f.live = true;
  f.frames = {{0.016f, 10.5, 1767225600, 3600},
              {0.1f, 10.6, 1767225601, 3600},
              {0.0f, 10.6, 1767225601, -36000},
              {0.02f, 10.62, 1767225601, -36000}};
  f.roundState = ringfall::round::RoundState{
      55, -1, true, ringfall::round::PlayState::Dead, ringfall::round::PlayState::Playing, 1767225590.25, 12.5, true};
  // Two of the words are above the signed 64-bit maximum, so a writer or reader that went through
  // a signed number or a double would change them.
  f.random = engine::RandomState{12, {0xffffffffffffffffull, 1, 0, 0x8000000000000000ull}};
  f.time = replay::EngineTime{27.016666f, 27.5f, 0.0f, 1621, 0.0041666};
  f.configLoaded = true;
  return f;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  for (const ReplayFile& f : {Fixed(), Windowed(), ReplayFile{}}) {
    ReplayFile file = f;
    // Only the default-made file gets here with neither a step nor frames. A step of 0 is refused
    // as "clock.step", so it needs some positive value, and 0.5 is exact in binary.
    if (file.step == 0.0f && file.frames.empty()) file.step = 0.5f;
    const std::string text = replay::WriteReplay(file);
    const replay::ReplayParse parsed = replay::ParseReplay(text);
    ASSERT_TRUE(parsed.has_value()) << parsed.error() << "\n" << text;
    EXPECT_TRUE(*parsed == file) << text;
    // Written again, byte for byte.
    EXPECT_EQ(replay::WriteReplay(*parsed), text);
  }
}

// `text` with the first `from` replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first match changes, so the search text must be specific enough to hit the intended
  // field. When nothing matches, the test fails and the text comes back whole, because replace()
  // at npos would throw.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each case but the first three makes one change to a text that is otherwise valid, so the refusal
// can only come from that change. The reason is matched as a part of the message, which leaves the
// wording around it free.
TEST(ReplayFile, DamagedFilesAreRefusedWithAReason) {
  const std::string good = replay::WriteReplay(Fixed());
  const std::string windowed = replay::WriteReplay(Windowed());
  struct Case {
    std::string text;
    const char* reason;
  };
  // Several cases sit one step past a limit: 2147483648 is the largest int plus one, button 3
  // follows the accepted 2, and an event on frame 6 follows the accepted 5. Indexes in the reasons
  // count from 0, so "profile[1]" is key "b" and "rounds[1]" is the second round line. Long
  // decimals such as 0.01666666753590107 are the float 1/60 widened to a double, and must be
  // spelled exactly as the writer prints them.
  const Case cases[] = {
      {"", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {"{\"format\":\"other\"}", "no \"format\""},
      {Replace(good, "\"version\": 1", "\"version\": 2"), "version 2 is not supported"},
      {Replace(good, "\"version\": 1", "\"version\": \"1\""), "version"},
      {Replace(good, "\"seed\": 18446744073709551615", "\"seed\": -1"), "seed"},
      {Replace(good, "\"build\"", "\"bild\""), "missing \"build\""},
      {Replace(good, "\"lang\":\"de\"", "\"lang\":\"../x\""), "not a language code"},
      {Replace(good, "\"levels\":3", "\"levels\":-3"), "settings.levels"},
      {Replace(good, "[\"a\",\"i\",1]", "[\"a\",\"q\",1]"), "unknown value type"},
      {Replace(good, "[\"a\",\"i\",1]", "[\"e\",\"i\",1]"), "out of order"},
      {Replace(good, "[\"a\",\"i\",1]", "[\"a\",\"i\",2147483648]"), "out of range"},
      {Replace(good, "[\"a\",\"i\",1]", "[\"a\",\"i\",1.5]"), "not a whole number"},
      {Replace(good, "[\"b\",\"f\",", "[\"b\",\"f\",1e300,"), "profile[1]"},
      {Replace(good, "\"mdown\",2", "\"mdown\",3"), "button"},
      {Replace(good, "\"mdown\"", "\"press\""), "unknown event kind 'press'"},
      {Replace(good, "[4,\"mmove\"", "[0,\"mmove\""), "frame"},
      {Replace(good, "[5,\"act\"", "[1,\"act\""), "frames out of order"},
      {Replace(good, "[5,\"act\"", "[6,\"act\""), "after the end of the run"},
      {Replace(good, "\"act\",\"click\"", "\"act\",\"\""), "empty action name"},
      {Replace(good, "[4,\"cancelall\"]", "[4,\"cancelall\",1]"), "wrong number of entries"},
      {Replace(good, "\"step\":0.01666666753590107", "\"step\":0.0"), "clock.step"},
      {Replace(good, "\"frame\": 4", "\"frame\": 3"), "after the end of the run"},
      {Replace(good, "[4,\"pass 0 score 1\"]", "[9,\"pass 0 score 1\"]"), "rounds[1]"},
      {Replace(windowed, "[0.10000000149011612,10.6,1767225601,3600]", "[0.1,10.6,1767225601,90000]"), "frames[1]"},
      {Replace(windowed, ",\n    [0.019999999552965164,10.62,1767225601,-36000]", ""), "do not match the frame count"},
      {Replace(windowed, "\"c\",\"", "\"c\",\"z"), "random[1]"},
      {Replace(windowed, "\"stat\":4", "\"stat\":5"), "statics.stat"},
      {Replace(good, "\"screen\": [1080,1920]", "\"screen\": [1080,-1]"), "screen height"},
      {Replace(good, "\"screen\": [1080,1920]", "\"screen\": [1080]"), "screen"},
      {Replace(windowed, "\"frameCount\":1621", "\"frameCount\":-1"), "time.frameCount"},
      {Replace(windowed, "\"physics\":0.0041666", "\"physics\":-1.0"), "out of range"},
  };
  for (const Case& c : cases) {
    const replay::ReplayParse parsed = replay::ParseReplay(c.text);
    EXPECT_FALSE(parsed.has_value()) << c.reason;
    EXPECT_NE(parsed.error().find(c.reason), std::string::npos)
        << "wanted: " << c.reason << "\ngot: " << parsed.error();
  }
}

TEST(ReplayFile, EveryCutOfAFileIsRefused) {
  const std::string text = replay::WriteReplay(Windowed());
  // Tries every seventh length, starting with the empty text. The longest cut still lacks at least
  // three characters, because a text that lost nothing but trailing whitespace would still be
  // complete JSON and parse.
  for (std::size_t n = 0; n + 2 < text.size(); n += 7) {
    EXPECT_FALSE(replay::ParseReplay(text.substr(0, n)).has_value()) << n;
  }
}

TEST(ReplayFile, SavedFilesLoadAndMissingOnesSaySo) {
  const std::string dir = replay_test::TestDir("replay-file");
  // Neither the folder nor "sub" exists yet, as TestDir only composes a path, so the save must
  // create the missing parents itself.
  const std::string path = dir + "/sub/a.json";
  const auto saved = replay::SaveReplayFile(path, Fixed());
  ASSERT_TRUE(saved) << saved.error();
  const replay::ReplayParse loaded = replay::LoadReplayFile(path);
  ASSERT_TRUE(loaded.has_value()) << loaded.error();
  EXPECT_TRUE(*loaded == Fixed());
  const replay::ReplayParse missing = replay::LoadReplayFile(dir + "/none.json");
  EXPECT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("none.json: cannot read"), std::string::npos) << missing.error();
  std::filesystem::remove_all(dir);
}

TEST(ReplayFile, ASaveThatCannotHappenSaysWhyAndLeavesNothing) {
  const std::string dir = replay_test::TestDir("replay-save");
  // "taken" is a folder where the file should go, and "plain" is a file where a folder is needed,
  // so nothing can be created beneath it.
  std::filesystem::create_directories(dir + "/taken");
  { std::ofstream(dir + "/plain") << "x"; }
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {dir + "/taken", "exists and is not a regular file"},
      {dir + "/new/", "names a folder, not a file"},
      {dir + "/plain/a.json", "cannot write " + dir + "/plain/a.json.part"},
      {"", "the replay path is empty"},
  };
  for (const Case& c : cases) {
    const auto saved = replay::SaveReplayFile(c.path, Fixed());
    ASSERT_FALSE(saved) << c.path;
    EXPECT_NE(saved.error().find(c.reason), std::string::npos) << saved.error();
  }
  // The data goes to a ".part" name first, so a failed save must not leave that behind, nor remove
  // the folder that was in its way.
  EXPECT_FALSE(std::filesystem::exists(dir + "/plain/a.json.part"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken"));
  std::filesystem::remove_all(dir);
}

}  // namespace
