/*
 * Drives audio sources, the music track and the listener volume, then checks what reached the null
 * backend, which records the calls it gets. A test acts through AudioSource, Audio or
 * AudioListener and reads the outcome from null(), so the state Audio shares across tests is reset
 * before and after each one. Time moves only when a test runs frames, which is why a sound's end
 * can be pinned to a frame count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/audio/audio.h"
#include "engine/core/log_capture.h"

namespace enginetest {
namespace {

using namespace engine;

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With no backend given, Audio falls back to the one null() returns. Without this, a backend
    // installed earlier would take the calls and the record would stay empty.
    Audio::SetBackend(nullptr);
    Audio::Reset();
  }
  void TearDown() override {
    Audio::Reset();
    EngineTest::TearDown();
  }
  NullAudioBackend& null() { return Audio::nullBackend(); }
  // The clip name also names the new object. The component lives on that object, so the pointer is
  // dead once the object is destroyed.
  AudioSource* Source(const std::string& clip) { return GameObject::Create(clip)->AddComponent<AudioSource>(clip); }
};

TEST_F(AudioTest, ASourcePlaysItsClipWithItsVolumeAndPitch) {
  AudioSource* pass = Source("pass");
  pass->SetVolume(0.5f);
  pass->SetPitch(1.4f);
  pass->Play();
  // Setting volume and pitch on a silent source sends nothing, so Play makes the first call. The
  // assertion also guards the index below.
  ASSERT_EQ(null().calls().size(), 1u);
  const AudioCall c = null().calls()[0];
  EXPECT_EQ(c.kind, AudioCall::Kind::PlaySound);
  EXPECT_EQ(c.clip, "pass");
  EXPECT_FLOAT_EQ(c.volume, 0.5f);
  EXPECT_FLOAT_EQ(c.pitch, 1.4f);
  EXPECT_TRUE(pass->isPlaying());
  // The changes reach the playing sound.
  pass->SetPitch(2.0f);
  EXPECT_EQ(null().calls().back().kind, AudioCall::Kind::SetVoicePitch);
  EXPECT_EQ(null().calls().back().voice, c.voice);
  // Playing again starts over: the old voice stops first.
  pass->Play();
  EXPECT_EQ(null().CountPlays("pass"), 2);
  // The last call is the new PlaySound, so the stop must sit just before it.
  EXPECT_EQ(null().calls()[null().calls().size() - 2].kind, AudioCall::Kind::StopVoice);
}

TEST_F(AudioTest, ASoundEndsAfterItsLengthOverItsPitchUnlessItLoops) {
  null().SetClipLength("death", 1.0f);
  AudioSource* death = Source("death");
  death->SetPitch(2.0f);
  death->Play();
  // A 1 s clip at pitch 2 lasts 0.5 s, so it is half done after this frame and over after the
  // next.
  Frames(1);  // 0.25 s
  EXPECT_TRUE(death->isPlaying());
  Frames(1);
  EXPECT_FALSE(death->isPlaying());
  AudioSource* music = Source("hum");
  music->loop = true;
  music->Play();
  Frames(40);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, PitchAndVolumeStayInRange) {
  AudioSource* s = Source("coin");
  struct Case {
    float pitch, expected;
  };
  // Pitch is held between 0.01 and 3, so 0 and -2 rise to 0.01 and 9 drops to 3. 0/0 is NaN, which
  // has no order against either bound, and becomes 1.
  for (const Case& c :
       {Case{0.0f, 0.01f}, Case{-2.0f, 0.01f}, Case{9.0f, 3.0f}, Case{0.0f / 0.0f, 1.0f}, Case{1.6f, 1.6f}}) {
    s->SetPitch(c.pitch);
    EXPECT_FLOAT_EQ(s->pitch(), c.expected) << c.pitch;
  }
  s->SetVolume(4.0f);
  EXPECT_EQ(s->volume(), 1.0f);
  s->mute = true;
  s->Play();
  // Muting does not skip the call: the sound starts at volume 0 although the source's volume is 1.
  EXPECT_EQ(null().calls().back().volume, 0.0f);
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItsSounds) {
  AudioSource* a = Source("crown");
  a->Play();
  a->PlayOneShot("diamond", 0.5f);
  EXPECT_FLOAT_EQ(null().calls().back().volume, 0.5f);
  a->SetEnabled(false);
  int stops = 0;
  for (const AudioCall& c : null().calls()) stops += c.kind == AudioCall::Kind::StopVoice ? 1 : 0;
  // One stop is for the voice Play started, the other for the one-shot.
  EXPECT_EQ(stops, 2);
  EXPECT_FALSE(a->isPlaying());
  AudioSource* b = Source("win");
  b->Play();
  Object::DestroyImmediate(b->gameObject());
  // The source went with its object, so only the backend can still be asked.
  EXPECT_EQ(null().calls().back().kind, AudioCall::Kind::StopVoice);
}

TEST_F(AudioTest, TheSoundSwitchSilencesEffectsAndTheMusicSwitchHoldsTheTrack) {
  AudioSource* loopSound = Source("boost");
  loopSound->loop = true;
  loopSound->Play();
  Audio::PlayMusic("music");
  EXPECT_EQ(null().music(), "music");
  Audio::SetSoundOn(false);
  EXPECT_FALSE(loopSound->isPlaying());
  Source("click")->Play();
  EXPECT_EQ(null().CountPlays("click"), 0);
  EXPECT_EQ(null().music(), "music");  // music has its own switch

  Audio::SetMusicOn(false);
  EXPECT_EQ(null().music(), "");
  // Audio remembers the wanted track while the backend plays none; switching music back on starts
  // from that memory, here "menu", the last one asked for.
  EXPECT_EQ(Audio::music(), "music");
  Audio::PlayMusic("menu");  // asked for while off: held back
  EXPECT_EQ(null().music(), "");
  Audio::SetMusicOn(true);
  EXPECT_EQ(null().music(), "menu");
  Audio::StopMusic();
  EXPECT_EQ(null().music(), "");
  // StopMusic also clears the remembered track, so an off and on cycle brings nothing back.
  Audio::SetMusicOn(false);
  Audio::SetMusicOn(true);
  EXPECT_EQ(null().music(), "");
}

TEST_F(AudioTest, TheListenerVolumeIsTheBackendsMasterVolume) {
  AudioListener::SetVolume(0.0f);
  EXPECT_EQ(null().masterVolume(), 0.0f);
  AudioListener::SetVolume(3.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  // A newly installed backend gets the current volume and music.
  AudioListener::SetVolume(0.25f);
  Audio::PlayMusic("music");
  NullAudioBackend other;
  Audio::SetBackend(&other);
  EXPECT_EQ(other.masterVolume(), 0.25f);
  EXPECT_EQ(other.music(), "music");
  // The backend is a local object and Audio keeps a pointer to it, so it must be taken out before
  // the test returns and TearDown calls Audio again.
  Audio::SetBackend(nullptr);
}

TEST_F(AudioTest, PlayOnAwakeAndAMissingClip) {
  GameObject* go = GameObject::Create("amb");
  // The object is inactive before the source is added, so playOnAwake can be set before the
  // activation that acts on it.
  go->SetActive(false);
  AudioSource* s = go->AddComponent<AudioSource>("rain");
  s->playOnAwake = true;
  EXPECT_EQ(null().CountPlays("rain"), 0);
  go->SetActive(true);
  EXPECT_EQ(null().CountPlays("rain"), 1);
  LogCapture log;
  GameObject::Create("silent")->AddComponent<AudioSource>()->Play();
  EXPECT_EQ(log.Count(LogType::Warning, engine::LogTag{"engine.audio.no_clip"}), 1);
}

TEST_F(AudioTest, OverlappingOneShotsAreCappedByStoppingTheOldest) {
  AudioSource* s = Source("coin");
  std::vector<VoiceId> voices;
  for (int i = 0; i < 20; ++i) {  // the clock stands still: none of them ends
    s->PlayOneShot("coin");
    voices.push_back(null().calls().back().voice);
  }
  int playing = 0;
  for (VoiceId v : voices) playing += null().IsVoicePlaying(v) ? 1 : 0;
  // 20 starts against a cap of 16 voices stop the four oldest.
  EXPECT_EQ(playing, 16);
  EXPECT_FALSE(null().IsVoicePlaying(voices.front())) << "the oldest gave way";
  EXPECT_TRUE(null().IsVoicePlaying(voices.back()));
  s->Stop();
  for (VoiceId v : voices) EXPECT_FALSE(null().IsVoicePlaying(v));
}

TEST_F(AudioTest, TheRecordOfALongRunStaysBounded) {
  AudioSource* s = Source("pass");
  for (int i = 0; i < 30000; ++i) s->PlayOneShot("pass");
  // The record drops old calls rather than refusing new ones: the latest play is still at its end.
  EXPECT_LE(null().calls().size(), 10000u);
  EXPECT_EQ(null().calls().back().kind, AudioCall::Kind::PlaySound);
}

}  // namespace
}  // namespace enginetest
