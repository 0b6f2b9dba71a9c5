// What reaches the audio device while the bot plays in the window: SDL's
// disk audio driver writes the mixed output to a file, and the run (this
// test program started again, under a virtual display) notes at which game
// frame and output position each sound began and where the player's sound
// and music switches were pressed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/audio/sdl_audio.h"
#include "app/cli_options.h"
#include "app/desktop_app.h"
#include "ball/round_events.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "menus/sound_settings.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kMaxFrames = 900;        // the run ends earlier, once every part was heard
constexpr int kDeviceBuffer = 1024;    // sample frames of one device buffer: a start is at most this late
constexpr int kShortest = kRate / 50;  // 20 ms: the least of a sound worth measuring

// The run's record, one line each: "sound FRAME CLIP OUTPUT" for a sound
// started, "pass FRAME" for a layer passed, "switch NAME OUTPUT" where the
// player switched the music off ("music_off") and then the sound off with
// the music back on ("sound_off").
struct RunRecord {
  struct Start {
    int frame = 0;
    std::string clip;
    uint64_t output = 0;
  };
  std::vector<Start> sounds;
  std::vector<int> passFrames;
  std::map<std::string, uint64_t> switches;
  bool noDisplay = false;
};

RunRecord ReadRecord(const fs::path& file) {
  RunRecord r;
  std::ifstream in(file);
  std::string kind;
  while (in >> kind) {
    if (kind == "sound") {
      RunRecord::Start s;
      in >> s.frame >> s.clip >> s.output;
      r.sounds.push_back(s);
    } else if (kind == "pass") {
      int frame = 0;
      in >> frame;
      r.passFrames.push_back(frame);
    } else if (kind == "switch") {
      std::string name;
      uint64_t at = 0;
      in >> name >> at;
      r.switches[name] = at;
    } else if (kind == "nodisplay") {
      r.noDisplay = true;
    }
  }
  return r;
}

// The left channel of the device output, as samples in [-1, 1].
std::vector<float> ReadOutput(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> left;
  left.reserve(bytes.size() / 4);
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const auto lo = static_cast<uint8_t>(bytes[i]), hi = static_cast<uint8_t>(bytes[i + 1]);
    left.push_back(static_cast<float>(static_cast<int16_t>(lo | (hi << 8))) / 32768.0f);
  }
  return left;
}

float Rms(const std::vector<float>& s, uint64_t from, uint64_t to) {
  to = std::min<uint64_t>(to, s.size());
  if (from >= to) return 0.0f;
  double sum = 0.0;
  for (uint64_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// The loudest 50 ms stretch between two output positions.
float Loudest(const std::vector<float>& s, uint64_t from, uint64_t to) {
  const uint64_t w = kRate / 20;
  float most = 0.0f;
  for (uint64_t i = from; i + w <= std::min<uint64_t>(to, s.size()); i += w / 2)
    most = std::max(most, Rms(s, i, i + w));
  return most;
}

// The longest stretch of exact digital silence between two positions, in sample frames.
uint64_t LongestSilence(const std::vector<float>& s, uint64_t from, uint64_t to) {
  uint64_t best = 0, run = 0;
  for (uint64_t i = from; i < std::min<uint64_t>(to, s.size()); ++i) {
    run = s[i] == 0.0f ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// Where a start can be measured alone: from its position to 60 ms after the
// latest moment it can begin, cut where another sound starts. Nothing when
// another sound shares its buffer or too little is left.
bool Alone(const RunRecord& r, size_t index, uint64_t* end) {
  const RunRecord::Start& me = r.sounds[index];
  *end = me.output + kDeviceBuffer + kRate * 60 / 1000;
  for (size_t i = 0; i < r.sounds.size(); ++i) {
    const RunRecord::Start& other = r.sounds[i];
    if (i == index || (other.clip == me.clip && other.output == me.output)) continue;
    if (other.output + kDeviceBuffer > me.output && other.output < *end) *end = std::max(me.output, other.output);
  }
  return *end >= me.output + kDeviceBuffer + kShortest;
}

TEST(WindowAudio, EffectsAreHeardOverTheMusicAtTheirFramesAndEachSwitchSilencesItsPart) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  const fs::path dir = fs::temp_directory_path() / ("ringfall-window-audio-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + (dir / "out.raw").string() +
                              "' RINGFALL_AUDIO_RUN='" + dir.string() + "' xvfb-run -a -s '-screen 0 640x1024x24' '" +
                              self + "' --gtest_filter=WindowAudioChild.PlaysInTheWindow > '" +
                              (dir / "log.txt").string() + "' 2>&1";
  (void)std::system(command.c_str());
  const RunRecord r = ReadRecord(dir / "record.txt");
  const std::vector<float> out = ReadOutput(dir / "out.raw");
  fs::remove_all(dir);
  if (r.noDisplay) GTEST_SKIP() << "no window could be opened on the virtual display";
  ASSERT_FALSE(out.empty()) << "nothing reached the disk audio device";
  ASSERT_EQ(r.switches.size(), 2u) << "the run did not reach both switches";
  const uint64_t musicOff = r.switches.at("music_off"), soundOff = r.switches.at("sound_off");
  ASSERT_LT(musicOff, soundOff);

  // Sound off, music on again: no effect starts, the layers go on passing, the loop plays.
  int passesSilenced = 0;
  for (const auto& s : r.sounds) EXPECT_LE(s.output, soundOff) << s.clip << " started with the sound off";
  for (int frame : r.passFrames) {
    passesSilenced += std::none_of(r.sounds.begin(), r.sounds.end(), [&](const auto& s) { return s.frame == frame; });
  }
  EXPECT_GE(passesSilenced, 1) << "a layer was passed with the sound off";
  // The loudest effect has faded 1.2 s after the switch; what follows is the music alone.
  const uint64_t musicAlone = soundOff + kRate * 12 / 10;
  ASSERT_GT(out.size(), musicAlone + kRate / 2) << "the run went on with the music alone";
  const float music = Loudest(out, musicAlone, out.size());
  EXPECT_GT(music, 0.02f) << "the music loop plays";

  // Both on: each bounce and pass, in the frame it happened, is louder than the music ever is.
  int bounces = 0, passes = 0;
  for (size_t i = 0; i < r.sounds.size(); ++i) {
    const auto& s = r.sounds[i];
    uint64_t end = 0;
    if (s.output >= musicOff || (s.clip != "splash" && s.clip != "pass") || !Alone(r, i, &end)) continue;
    (s.clip == "splash" ? bounces : passes) += 1;
    EXPECT_GT(Rms(out, s.output, end), music * 1.3f) << s.clip << " of frame " << s.frame << " at " << s.output;
  }
  EXPECT_GE(bounces, 1) << "a bounce was heard alone";
  EXPECT_GE(passes, 2) << "passes were heard alone";
  for (int frame : r.passFrames) {
    const bool started = std::any_of(r.sounds.begin(), r.sounds.end(),
                                     [&](const auto& s) { return s.frame == frame && s.clip == "pass"; });
    const bool soundWasOn = std::any_of(r.sounds.begin(), r.sounds.end(),
                                        [&](const auto& s) { return s.frame >= frame; });
    if (soundWasOn) {
      EXPECT_TRUE(started) << "no pass sound in frame " << frame;
    }
  }

  // Music off: between the effects there is true silence, and the effects still sound.
  EXPECT_GE(LongestSilence(out, musicOff, soundOff), static_cast<uint64_t>(kRate / 20)) << "music under the effects";
  ASSERT_FALSE(r.sounds.empty());
  // A machine short of CPU may drop one device buffer now and then; a loop that
  // does not play leaves far longer silences between the effects.
  EXPECT_LE(LongestSilence(out, r.sounds.front().output, musicOff), static_cast<uint64_t>(2 * kDeviceBuffer))
      << "the loop was silent before it was switched off";
  int heardWithoutMusic = 0;
  for (size_t i = 0; i < r.sounds.size(); ++i) {
    uint64_t end = 0;
    if (r.sounds[i].output < musicOff + kDeviceBuffer || r.sounds[i].output >= soundOff || !Alone(r, i, &end)) continue;
    ++heardWithoutMusic;
    EXPECT_GT(Rms(out, r.sounds[i].output, end), 0.05f) << r.sounds[i].clip;
  }
  EXPECT_GE(heardWithoutMusic, 1);
}

// The run in the window, started by the test above. The bot plays like a
// person (it bounces now and then); the player's switches are pressed as
// the round goes: music off once a bounce and three passes were heard, then
// sound off with the music back on two passes later; the window closes
// once a further pass went by in silence and the music played a while.
TEST(WindowAudioChild, PlaysInTheWindow) {
  const char* dir = std::getenv("RINGFALL_AUDIO_RUN");
  if (!dir) GTEST_SKIP() << "started by WindowAudio only";
  const fs::path out = fs::path(dir);
  const fs::path profile = out / "profile";
  fs::create_directories(profile);

  std::ostringstream record;
  int bounces = 0, phase = 0, passesInPhase = 0;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  auto outputNow = [] { return SdlAudioBackend::opened() ? SdlAudioBackend::opened()->outputFrames() : 0; };
  SdlAudioBackend::onSoundStarted = [&](std::string_view clip, uint64_t output) {
    record << "sound " << engine::Time::frameCount << ' ' << clip << ' ' << output << '\n';
    if (clip == "splash" && phase == 0) ++bounces;
  };
  const int events = RoundEvents::Subscribe([&](std::string_view line) {
    if (line.rfind("pass ", 0) != 0) return;
    record << "pass " << engine::Time::frameCount << '\n';
    ++passesInPhase;
    if (phase == 0 && bounces >= 1 && passesInPhase >= 3) {
      ringfall::menus::SoundSettings::ToggleMusicButton();
      record << "switch music_off " << outputNow() << '\n';
      phase = 1;
      passesInPhase = 0;
    } else if (phase == 1 && passesInPhase >= 2) {
      ringfall::menus::SoundSettings::ToggleSoundButton();
      ringfall::menus::SoundSettings::ToggleMusicButton();
      record << "switch sound_off " << outputNow() << '\n';
      phase = 2;
      passesInPhase = 0;
    } else if (phase == 2 && passesInPhase == 1) {
      // A pass went by in silence: a little more of the music alone, then the window closes.
      phase = 3;
      SDL_AddTimer(
          2200,
          [](Uint32, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
          },
          nullptr);
    }
  });
  CliOptions options;
  options.autoplay = true;
  options.frames = kMaxFrames;
  options.seed = 3;
  options.botSkill = 0.5f;
  options.profileDir = profile.string();
  const DesktopResult result = RunDesktop(options);
  RoundEvents::Unsubscribe(events);
  SdlAudioBackend::onSoundStarted = nullptr;
  if (result.status == DesktopStatus::NoDisplay) record << "nodisplay\n";
  std::ofstream(out / "record.txt") << record.str();
  EXPECT_NE(result.status, DesktopStatus::Failed);
}

}  // namespace
}  // namespace ringfall::app
