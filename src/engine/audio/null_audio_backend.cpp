/*
 * Stands in for a sound device: calls are appended to a log, and each started sound gets an entry
 * holding its end time on the unscaled clock. No timer runs; IsVoicePlaying compares that end time
 * with the current clock whenever asked. The music name and master volume are kept beside the log
 * for reading back.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

float NullAudioBackend::LengthOf(std::string_view clip) const {
  const auto it = lengths_.find(std::string(clip));
  return it == lengths_.end() ? 1.0f : it->second;
}

// A full log of 10000 loses its oldest 5000 at once, so the costly shift comes once per 5000
// calls.
void NullAudioBackend::Record(AudioCall call) {
  // A long headless run plays many sounds: keep the recent calls only.
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
  calls_.push_back(std::move(call));
}

VoiceId NullAudioBackend::PlaySound(std::string_view clip, float volume, float pitch, bool loop) {
  const VoiceId id = next_++;
  Record({AudioCall::Kind::PlaySound, std::string(clip), volume, pitch, loop, id});
  // Finished voices are swept only once more than 256 are held; looping ones that were not stopped
  // stay, so the map can remain larger.
  if (voices_.size() > 256) std::erase_if(voices_, [this](const auto& v) { return !IsVoicePlaying(v.first); });
  const float speed = pitch > 0.0f ? pitch : 1.0f;
  // A 1 s clip at pitch 2 ends 0.5 s from now; later pitch changes are recorded but leave this
  // time alone.
  voices_[id] = {Time::unscaledTime + LengthOf(clip) / speed, loop, false};
  return id;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  Record({AudioCall::Kind::StopVoice, {}, 0, 0, false, voice});
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stopped = true;
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  Record({AudioCall::Kind::SetVoiceVolume, {}, volume, 0, false, voice});
}

void NullAudioBackend::SetVoicePitch(VoiceId voice, float pitch) {
  Record({AudioCall::Kind::SetVoicePitch, {}, 0, pitch, false, voice});
}

bool NullAudioBackend::IsVoicePlaying(VoiceId voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.stopped) return false;
  return it->second.loop || Time::unscaledTime < it->second.endsAt;
}

void NullAudioBackend::PlayMusic(std::string_view clip, float volume, bool loop) {
  Record({AudioCall::Kind::PlayMusic, std::string(clip), volume, 1, loop, 0});
  music_ = clip;
}

void NullAudioBackend::StopMusic() {
  Record({AudioCall::Kind::StopMusic, {}, 0, 0, false, 0});
  music_.clear();
}

void NullAudioBackend::SetMusicVolume(float volume) { Record({AudioCall::Kind::MusicVolume, {}, volume, 0, false, 0}); }

void NullAudioBackend::SetMasterVolume(float volume) {
  Record({AudioCall::Kind::MasterVolume, {}, volume, 0, false, 0});
  master_ = volume;
}

void NullAudioBackend::SetClipLength(std::string_view clip, float seconds) {
  // Negative lengths and NaN become 0, and a voice of length 0 that does not loop already counts
  // as finished.
  lengths_[std::string(clip)] = std::max(0.0f, seconds);
}

std::vector<std::string> NullAudioBackend::playedSounds() const {
  std::vector<std::string> out;
  for (const AudioCall& c : calls_) {
    if (c.kind == AudioCall::Kind::PlaySound) out.push_back(c.clip);
  }
  return out;
}

int NullAudioBackend::CountPlays(std::string_view clip) const {
  int n = 0;
  for (const AudioCall& c : calls_) n += c.kind == AudioCall::Kind::PlaySound && c.clip == clip ? 1 : 0;
  return n;
}

// Clip lengths stay, and ids continue from the last one instead of restarting at 1.
void NullAudioBackend::Clear() {
  calls_.clear();
  voices_.clear();
  music_.clear();
  master_ = 1.0f;
}

}  // namespace engine
