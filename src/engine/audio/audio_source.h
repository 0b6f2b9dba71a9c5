#pragma once
// AudioSource: a sound on a scene object (a bounce, a coin, the button
// click). `clip` names the sound; Play starts it (again from the start when
// it plays), PlayOneShot adds an overlapping copy, and volume and pitch
// changes reach a playing sound at once (at most kMaxOneShots copies overlap;
// a new one stops the oldest). Pitch is kept in (0, 3]. Disabling
// or destroying the source stops its sounds. Unlike some engines, a source
// does not play by itself on start unless playOnAwake is set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clipName) : clip(std::move(clipName)) {}
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  std::string clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);

  void Play();
  void Stop();
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
  // The sound started by Play is still playing.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

  // Every live source (the sound switch stops them all).
  static void StopAll();

 private:
  float Effective(float scale = 1.0f) const;
  // Overlapping one-shots a source keeps; a further one stops the oldest, as
  // a mixer with a fixed number of channels would.
  static constexpr size_t kMaxOneShots = 16;
  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
};

}  // namespace engine
