/*
 * Turns a component's settings into backend voices and keeps the ids needed to change or stop them
 * later. Play holds a single voice and PlayOneShot a short list; Stop silences both kinds, and
 * disabling or destroying the source goes through it. Enabled sources also sit in a shared list of
 * raw pointers, which StopAll walks, so a source must leave that list before it dies.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;

std::vector<AudioSource*>& Live() {
  static std::vector<AudioSource*> live;
  return live;
}

}  // namespace

// The voice ids are not copied: a copy starts silent, and its Stop cannot cut the original's
// sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

AudioSource::~AudioSource() {
  std::erase(Live(), this);
  Stop();
}

// The product is clamped, so volume 0.5 with scale 3 gives 1.
float AudioSource::Effective(float scale) const { return mute ? 0.0f : Mathf::Clamp01(volume_ * scale); }

void AudioSource::SetVolume(float v) {
  volume_ = std::isnan(v) ? 1.0f : Mathf::Clamp01(v);
  if (voice_) Audio::backend().SetVoiceVolume(voice_, Effective());
}

void AudioSource::SetPitch(float p) {
  // NaN and infinity become 1, while 0 is raised to 0.01.
  pitch_ = std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f;
  if (voice_) Audio::backend().SetVoicePitch(voice_, pitch_);
}

void AudioSource::Play() {
  if (clip.empty()) {
    Log::Warning(LogTag{"engine.audio.no_clip"},
                 "AudioSource.Play: no clip on " + (gameObject() ? name() : std::string("a detached source")));
    return;
  }
  if (!Audio::soundOn()) return;
  if (voice_) Audio::backend().StopVoice(voice_);
  voice_ = Audio::backend().PlaySound(clip, Effective(), pitch_, loop);
  if (voice_) Audio::CountSoundStarted();
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (clipName.empty() || !Audio::soundOn()) return;
  // Finished copies go first, so only those still playing count towards the limit; ids are
  // appended, so the front is the oldest.
  std::erase_if(oneShots_, [](VoiceId v) { return !Audio::backend().IsVoicePlaying(v); });
  if (oneShots_.size() >= kMaxOneShots) {
    Audio::backend().StopVoice(oneShots_.front());
    oneShots_.erase(oneShots_.begin());
  }
  const float scale = std::isfinite(volumeScale) ? volumeScale : 1.0f;
  if (const VoiceId v = Audio::backend().PlaySound(clipName, Effective(scale), pitch_, false)) {
    oneShots_.push_back(v);
    Audio::CountSoundStarted();
  }
}

void AudioSource::Stop() {
  if (voice_) Audio::backend().StopVoice(voice_);
  voice_ = 0;
  for (VoiceId v : oneShots_) Audio::backend().StopVoice(v);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && Audio::backend().IsVoicePlaying(voice_); }

void AudioSource::OnEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  std::erase(Live(), this);
  Stop();
}

void AudioSource::StopAll() {
  const std::vector<AudioSource*> live = Live();
  for (AudioSource* s : live) s->Stop();
}

}  // namespace engine
