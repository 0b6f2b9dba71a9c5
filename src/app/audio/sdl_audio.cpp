/*
 * Plays effects and one music track through SDL_mixer. Open starts the device and loads the
 * effects; PlaySound picks a chunk through ChunkFor, takes a mixer channel and records a new voice
 * number for it in channelVoice_. The other voice methods go back from voice to channel through
 * ChannelOf, so a voice whose channel was reused finds nothing. Music bypasses the channels and is
 * loaded when first asked for. SDL's audio thread touches just the atomic frame counter.
 */
#include "app/audio/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/audio/pcm_resample.h"
#include "engine/core/log.h"

namespace ringfall::app {
namespace {

constexpr int kChannels = 24;
// Pitch keys run from 10 to 400, so a sound with a freely varying pitch could otherwise pile up
// hundreds of copies.
constexpr size_t kMaxPitchedPerSound = 48;
constexpr float kMusicLevel = 0.55f;  // the loop sits under the effects

// NaN and infinity become full volume, since std::clamp would pass a NaN through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
// Maps 0..1 to the mixer's 0..128: the music level 0.55 gives 70.4, rounded to 70.
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

bool IsValidSoundName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& folder) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return nullptr;
  }
  // The device format is fixed (signed 16-bit stereo), so pitched copies can be made.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Log::Info(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> a(new SdlAudioBackend());
  a->folder_ = folder;
  Mix_AllocateChannels(kChannels);
  // Counts what reaches the device; runs on SDL's audio thread.
  Mix_SetPostMix(
      [](void* self, Uint8*, int bytes) {
        // A stereo 16-bit frame is 4 bytes, so a buffer of 4096 bytes adds 1024 frames.
        static_cast<SdlAudioBackend*>(self)->outputFrames_ += static_cast<uint64_t>(bytes) / (2 * sizeof(int16_t));
      },
      a.get());
  a->channelVoice_.assign(kChannels, 0);
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception; the warning follows below and the backend still opens, without effects.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& p = entry.path();
    if (p.extension() != ".wav" || !IsValidSoundName(p.stem().string())) continue;
    const std::string name = p.stem().string();
    if (name == "music") continue;  // streamed by the music channel
    Mix_Chunk* chunk = Mix_LoadWAV(p.string().c_str());
    if (chunk == nullptr) {
      engine::Log::Warning("audio: cannot load " + p.string() + ": " + Mix_GetError());
      continue;
    }
    a->sounds_[name].chunk = chunk;
  }
  if (ec) engine::Log::Warning("audio: cannot read the sound folder " + folder + ": " + ec.message());
  opened_ = a.get();
  return a;
}

// The order matters: the callback holds a pointer to this object, so it is removed first, and
// playback stops before the chunks and music it reads are freed. The device closes last.
SdlAudioBackend::~SdlAudioBackend() {
  if (opened_ == this) opened_ = nullptr;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  for (auto& [name, sound] : sounds_) {
    for (auto& [key, p] : sound.pitched) Mix_FreeChunk(p->chunk);
    Mix_FreeChunk(sound.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::WarnOnce(const std::string& what) {
  if (warned_.insert(what).second) engine::Log::Warning(what);
}

bool SdlAudioBackend::HasSound(std::string_view name) const { return sounds_.count(std::string(name)) != 0; }

// Returns the chunk to play at this pitch, making and caching a copy on first use. The pitch is
// rounded to hundredths: 1.234 becomes key 123 and is resampled at 1.23, while 0.996 becomes key
// 100 and uses the original. If no copy can be made, the sound plays at its original pitch.
Mix_Chunk* SdlAudioBackend::ChunkFor(Sound& sound, float pitch) {
  if (!std::isfinite(pitch)) pitch = 1.0f;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  const int key = static_cast<int>(std::lround(pitch * 100.0f));
  if (key == 100) return sound.chunk;
  if (auto it = sound.pitched.find(key); it != sound.pitched.end()) return it->second->chunk;
  if (sound.pitched.size() >= kMaxPitchedPerSound) {
    // The chunks point into the samples that clear() destroys, so they must be freed before it.
    for (auto& [k, p] : sound.pitched) Mix_FreeChunk(p->chunk);  // halts their channels
    sound.pitched.clear();
  }
  const auto* samples = reinterpret_cast<const int16_t*>(sound.chunk->abuf);
  // alen counts bytes, 4 per stereo frame: 4000 bytes are 1000 frames.
  const size_t frames = sound.chunk->alen / (sizeof(int16_t) * 2);
  auto p = std::make_unique<Pitched>();
  p->samples = ResamplePcm16(samples, frames, 2, key / 100.0f);
  if (p->samples.empty()) return sound.chunk;
  // The mixer does not copy this buffer, so the samples must stay in place as long as the chunk.
  // Moving the unique_ptr into the map leaves them where they are.
  p->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p->samples.data()),
                               static_cast<Uint32>(p->samples.size() * sizeof(int16_t)));
  if (p->chunk == nullptr) return sound.chunk;
  Mix_Chunk* chunk = p->chunk;
  sound.pitched.emplace(key, std::move(p));
  return chunk;
}

engine::VoiceId SdlAudioBackend::PlaySound(std::string_view clip, float volume, float pitch, bool loop) {
  auto it = sounds_.find(std::string(clip));
  if (it == sounds_.end()) {
    WarnOnce("audio: no sound named \"" + std::string(clip) + "\"");
    return 0;
  }
  Mix_Chunk* chunk = ChunkFor(it->second, pitch);
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);  // all busy: the oldest sound gives way
  if (channel < 0 || channel >= kChannels) return 0;
  // Set before the play, so the sound does not begin at the volume the channel's last sound left
  // behind.
  Mix_Volume(channel, MixVolume(volume));
  // Read before the play, so the audio thread cannot push the reported start past the real one.
  const uint64_t at = outputFrames_.load();
  // The mixer counts extra repeats here: -1 loops without end, 0 plays once.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  ++playsStarted_;
  if (onSoundStarted) onSoundStarted(clip, at);
  const engine::VoiceId voice = nextVoice_++;
  // Skips 0 on wrap-around, because 0 means that nothing was started.
  if (nextVoice_ == 0) nextVoice_ = 1;
  // Overwriting the entry retires the channel's former voice: if voice 30 takes the channel of
  // voice 5, ChannelOf(5) gives -1 and a late StopVoice(5) does nothing.
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

int SdlAudioBackend::ChannelOf(engine::VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    if (channelVoice_[ch] == voice) return static_cast<int>(ch);
  }
  return -1;
}

void SdlAudioBackend::StopVoice(engine::VoiceId voice) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioBackend::SetVoiceVolume(engine::VoiceId voice, float volume) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::SetVoicePitch(engine::VoiceId, float) {}

bool SdlAudioBackend::IsVoicePlaying(engine::VoiceId voice) const {
  const int ch = ChannelOf(voice);
  // An entry outlives its sound, so a match alone does not prove that the voice is still heard.
  return ch >= 0 && Mix_Playing(ch) != 0;
}

// The listener volume follows the sound switch; the music has a switch of
// its own, so the loop is not scaled by it.
void SdlAudioBackend::ApplyMusicVolume() { Mix_VolumeMusic(MixVolume(musicVolume_ * kMusicLevel)); }

void SdlAudioBackend::PlayMusic(std::string_view clip, float volume, bool loop) {
  if (!IsValidSoundName(clip)) {
    WarnOnce("audio: bad music name \"" + std::string(clip) + "\"");
    return;
  }
  // A track that is already loaded is kept. After a failed load music_ stays null, so the next
  // call with the same name tries again.
  if (musicName_ != clip || music_ == nullptr) {
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicName_ = std::string(clip);
    const std::string path = folder_ + "/" + musicName_ + ".wav";
    music_ = Mix_LoadMUS(path.c_str());
    if (music_ == nullptr) {
      WarnOnce("audio: cannot load music " + path + ": " + Mix_GetError());
      return;
    }
  }
  musicVolume_ = Clamp01(volume);
  ApplyMusicVolume();
  // A running track is not restarted: a repeated call changes its volume but not its loop setting.
  // Unlike for channels, the count here is total plays, so 1 means once.
  if (Mix_PlayingMusic() == 0) Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::StopMusic() { Mix_HaltMusic(); }

void SdlAudioBackend::SetMusicVolume(float volume) {
  // Kept even when no track is loaded; ApplyMusicVolume scales it by kMusicLevel before it reaches
  // the mixer.
  musicVolume_ = Clamp01(volume);
  ApplyMusicVolume();
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  Mix_MasterVolume(MixVolume(master_));
  ApplyMusicVolume();
}

bool SdlAudioBackend::musicPlaying() const { return Mix_PlayingMusic() != 0; }

}  // namespace ringfall::app
