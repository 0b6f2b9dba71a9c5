/*
 * Covers the sound code from plain functions up to the running mixer. The resampler and the check
 * of sound names are tested on values alone, while the SDL back-end is opened on the dummy driver
 * and used both directly and through engine::Audio. The last test covers the case in which no
 * device can be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/audio/pcm_resample.h"
#include "app/audio/sdl_audio.h"
#include "app/render/sprite_library.h"
#include "engine/audio/audio.h"
#include "engine/core/log_capture.h"

namespace ringfall::app {
namespace {

TEST(PcmResample, PitchChangesLengthAndInterpolates) {
  const int16_t mono[] = {0, 100, 200, 300, 400};
  EXPECT_EQ(ResamplePcm16(mono, 5, 1, 1.0f), std::vector<int16_t>({0, 100, 200, 300, 400}));
  // The pitch is the step through the input. At 2.0 the positions 0, 2 and 4 are read, which gives
  // three samples. At 0.5 they are 0, 0.5, 1 and so on up to 4, which gives nine, with 50 lying
  // halfway between 0 and 100.
  EXPECT_EQ(ResamplePcm16(mono, 5, 1, 2.0f), std::vector<int16_t>({0, 200, 400}));
  EXPECT_EQ(ResamplePcm16(mono, 5, 1, 0.5f), std::vector<int16_t>({0, 50, 100, 150, 200, 250, 300, 350, 400}));
  const int16_t stereo[] = {0, -1000, 100, -900, 200, -800};
  // The length counts frames, not single values: three stereo frames at double pitch leave frames
  // 0 and 2, each with its left and right value together.
  EXPECT_EQ(ResamplePcm16(stereo, 3, 2, 2.0f), std::vector<int16_t>({0, -1000, 200, -800}));
}

TEST(PcmResample, BadPitchAndEmptyInputAreSafe) {
  const int16_t s[] = {1, 2, 3, 4};
  // Even the clamped step goes past the last of the four samples, so only the first one is left.
  EXPECT_EQ(ResamplePcm16(s, 4, 1, 1000.0f).size(), 1u) << "clamped to the highest pitch";
  // NaN fails every ordinary comparison, so a plain range clamp may let it through. Here it has to
  // act like pitch 1.0 and return the input unchanged.
  EXPECT_EQ(ResamplePcm16(s, 4, 1, std::nanf("")), std::vector<int16_t>({1, 2, 3, 4}));
  EXPECT_TRUE(ResamplePcm16(nullptr, 4, 1, 1.0f).empty());
  EXPECT_TRUE(ResamplePcm16(s, 0, 1, 1.0f).empty());
  EXPECT_TRUE(ResamplePcm16(s, 4, 0, 1.0f).empty());
}

TEST(SoundNames, OnlyPlainIdentifiersReachTheSoundFolder) {
  for (const char* good : {"pass", "glass_break", "music", "a1"}) EXPECT_TRUE(IsValidSoundName(good)) << good;
  for (const char* bad : {"", "../secret", "Pass", "a/b", "a.wav", "sp ace", "x\\y"}) {
    EXPECT_FALSE(IsValidSoundName(bad)) << bad;
  }
  // Made of allowed letters only, so it is the length that gets it refused.
  EXPECT_FALSE(IsValidSoundName(std::string(65, 'a')));
}

// The real mixer on SDL's dummy device: it runs, but nothing is heard.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = SdlAudioBackend::Open(AssetFolder("Sounds"));
    if (!audio_) GTEST_SKIP() << "SDL cannot open even its dummy audio device here";
  }
  // engine::Audio holds a plain pointer to the back-end. Clearing it here, before the fixture
  // destroys audio_, also covers a test that a fatal assert ended early.
  void TearDown() override { engine::Audio::SetBackend(nullptr); }
  std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(SdlAudioTest, LoadsEveryEffectTheGamePlays) {
  for (const char* name :
       {"pass", "splash", "death", "coin", "diamond", "crown", "win", "glass_break", "break", "fireworks", "click",
        "charge", "revive", "finish", "boost", "flash", "start", "panel_open", "panel_close"}) {
    EXPECT_TRUE(audio_->HasSound(name)) << name;
  }
  EXPECT_FALSE(audio_->HasSound("music")) << "the loop streams on the music channel";
}

TEST_F(SdlAudioTest, VoicesPlayStopAndNeverOutliveTheirChannel) {
  engine::LogCapture log;
  const engine::VoiceId a = audio_->PlaySound("fireworks", 1.0f, 1.4f, true);
  ASSERT_NE(a, 0u);
  EXPECT_TRUE(audio_->IsVoicePlaying(a));
  audio_->SetVoiceVolume(a, 0.2f);
  audio_->StopVoice(a);
  EXPECT_FALSE(audio_->IsVoicePlaying(a));
  // The channel is free again; a new sound on it is a new voice the old id cannot touch.
  const engine::VoiceId b = audio_->PlaySound("fireworks", 1.0f, 1.0f, true);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  audio_->StopVoice(a);
  EXPECT_TRUE(audio_->IsVoicePlaying(b));
  audio_->StopVoice(b);
  // An unknown sound gives 0, the id that means no voice. Asking twice must warn only once, and
  // neither call counts as a started play.
  EXPECT_EQ(audio_->PlaySound("nope", 1, 1, false), 0u);
  EXPECT_EQ(audio_->PlaySound("nope", 1, 1, false), 0u);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "nope"), 1);
  EXPECT_EQ(audio_->playsStarted(), 2);
}

TEST_F(SdlAudioTest, TheEngineSwitchesReachTheMixer) {
  engine::Audio::Reset();
  engine::Audio::SetBackend(audio_.get());
  engine::Audio::PlayMusic("music");
  EXPECT_TRUE(audio_->musicPlaying());
  // Switching music off stops the loop but keeps the request, unlike StopMusic below, which ends
  // it.
  engine::Audio::SetMusicOn(false);
  EXPECT_FALSE(audio_->musicPlaying());
  engine::Audio::SetMusicOn(true);
  EXPECT_TRUE(audio_->musicPlaying()) << "the requested loop comes back";
  engine::Audio::StopMusic();
  EXPECT_FALSE(audio_->musicPlaying());
  engine::Audio::SetBackend(nullptr);
  engine::Audio::Reset();
}

TEST(SdlAudioWithoutDevice, GivesNoBackendAndOneInfoLine) {
  // An audio driver that does not exist stands for a machine without sound.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer from getenv. After that, old serves
  // only to tell a variable that was unset from one that was empty.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  engine::LogCapture log;
  auto audio = SdlAudioBackend::Open(AssetFolder("Sounds"));
  // Restored before the checks, so later tests find the environment as it was whatever the result.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio, nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Info, "no sound device"), 1);
}

}  // namespace
}  // namespace ringfall::app
