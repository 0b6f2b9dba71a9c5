#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/audio/pcm_resample.h"
#include "app/audio/sdl_audio.h"
#include "app/render/sprite_library.h"
#include "engine/core/log_capture.h"

namespace app {
namespace {

TEST(PcmResample, PitchChangesLengthAndInterpolates) {
  const int16_t mono[] = {0, 100, 200, 300, 400};
  EXPECT_EQ(ResamplePcm16(mono, 5, 1, 1.0f), std::vector<int16_t>({0, 100, 200, 300, 400}));
  EXPECT_EQ(ResamplePcm16(mono, 5, 1, 2.0f), std::vector<int16_t>({0, 200, 400}));
  EXPECT_EQ(ResamplePcm16(mono, 5, 1, 0.5f), std::vector<int16_t>({0, 50, 100, 150, 200, 250, 300, 350, 400}));
  const int16_t stereo[] = {0, -1000, 100, -900, 200, -800};
  EXPECT_EQ(ResamplePcm16(stereo, 3, 2, 2.0f), std::vector<int16_t>({0, -1000, 200, -800}));
}

TEST(PcmResample, BadPitchAndEmptyInputAreSafe) {
  const int16_t s[] = {1, 2, 3, 4};
  EXPECT_EQ(ResamplePcm16(s, 4, 1, 1000.0f).size(), 1u) << "clamped to the highest pitch";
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
  EXPECT_FALSE(IsValidSoundName(std::string(65, 'a')));
}

// The real mixer on SDL's dummy device: it runs, but nothing is heard.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = SdlAudio::Open(AssetFolder("Sounds"));
    if (audio_->silent()) GTEST_SKIP() << "SDL cannot open even its dummy audio device here";
  }
  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, LoadsEveryEffectTheGamePlays) {
  for (const char* name : {"pass", "splash", "death", "coin", "diamond", "crown", "win", "glass_break", "break",
                           "fireworks", "click"}) {
    EXPECT_TRUE(audio_->HasSound(name)) << name;
  }
  EXPECT_FALSE(audio_->HasSound("music")) << "the loop streams on the music channel";
}

TEST_F(SdlAudioTest, PlaysWithPitchAndIgnoresUnknownNamesOnce) {
  engine::LogCapture log;
  audio_->Play("pass", 1.0f, 1.4f);
  audio_->Play("pass", 1.0f, 1.4f);
  audio_->Play("coin");
  audio_->Play("nope");
  audio_->Play("nope");
  EXPECT_EQ(audio_->playsStarted(), 3);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "nope"), 1);
}

TEST_F(SdlAudioTest, SwitchesSilenceSoundsAndMusic) {
  audio_->SetSoundOn(false);
  audio_->Play("coin");
  EXPECT_EQ(audio_->playsStarted(), 0);
  audio_->SetSoundOn(true);
  audio_->Play("coin");
  EXPECT_EQ(audio_->playsStarted(), 1);

  audio_->PlayMusic("music");
  EXPECT_TRUE(audio_->musicPlaying());
  audio_->SetMusicOn(false);
  EXPECT_FALSE(audio_->musicPlaying());
  audio_->SetMusicOn(true);
  EXPECT_TRUE(audio_->musicPlaying()) << "the requested loop comes back";
  audio_->StopMusic();
  audio_->SetMusicOn(true);
  EXPECT_FALSE(audio_->musicPlaying()) << "a stopped loop stays stopped";
}

TEST(SdlAudioWithoutDevice, RunsSilentlyWithOneInfoLine) {
  // An audio driver that does not exist stands for a machine without sound.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  engine::LogCapture log;
  auto audio = SdlAudio::Open(AssetFolder("Sounds"));
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(audio->silent());
  EXPECT_EQ(log.Count(engine::LogType::Info, "no sound device"), 1);
  audio->Play("coin");
  audio->PlayMusic("music");
  audio->SetListenerVolume(0.5f);
  EXPECT_EQ(audio->playsStarted(), 0);
}

}  // namespace
}  // namespace app
