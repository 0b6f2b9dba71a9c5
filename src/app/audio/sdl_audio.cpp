#include "app/audio/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/audio/pcm_resample.h"
#include "engine/core/log.h"

namespace app {
namespace {

constexpr int kChannels = 24;
constexpr size_t kMaxPitchedPerSound = 48;
constexpr float kMusicVolume = 0.55f;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

bool IsValidSoundName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::unique_ptr<SdlAudio> SdlAudio::Open(const std::string& folder) {
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  a->folder_ = folder;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return a;
  }
  a->sdlAudioStarted_ = true;
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Log::Info(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    return a;
  }
  a->device_ = true;
  Mix_AllocateChannels(kChannels);
  std::error_code ec;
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
  return a;
}

SdlAudio::~SdlAudio() {
  if (device_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    for (auto& [name, sound] : sounds_) {
      for (auto& [key, p] : sound.pitched) Mix_FreeChunk(p->chunk);
      Mix_FreeChunk(sound.chunk);
    }
    Mix_CloseAudio();
  }
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::WarnOnce(const std::string& what) {
  if (warned_.insert(what).second) engine::Log::Warning(what);
}

bool SdlAudio::HasSound(std::string_view name) const { return sounds_.count(std::string(name)) != 0; }

Mix_Chunk* SdlAudio::ChunkFor(Sound& sound, float pitch) {
  if (!std::isfinite(pitch)) pitch = 1.0f;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  const int key = static_cast<int>(std::lround(pitch * 100.0f));
  if (key == 100) return sound.chunk;
  if (auto it = sound.pitched.find(key); it != sound.pitched.end()) return it->second->chunk;
  if (sound.pitched.size() >= kMaxPitchedPerSound) {
    for (auto& [k, p] : sound.pitched) Mix_FreeChunk(p->chunk);  // halts their channels
    sound.pitched.clear();
  }
  // The device format is fixed at open: signed 16-bit, interleaved.
  const auto* samples = reinterpret_cast<const int16_t*>(sound.chunk->abuf);
  const size_t frames = sound.chunk->alen / (sizeof(int16_t) * static_cast<size_t>(deviceChannels_));
  auto p = std::make_unique<Pitched>();
  p->samples = ResamplePcm16(samples, frames, deviceChannels_, key / 100.0f);
  if (p->samples.empty()) return sound.chunk;
  p->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p->samples.data()),
                               static_cast<Uint32>(p->samples.size() * sizeof(int16_t)));
  if (p->chunk == nullptr) return sound.chunk;
  Mix_Chunk* chunk = p->chunk;
  sound.pitched.emplace(key, std::move(p));
  return chunk;
}

void SdlAudio::Play(std::string_view name, float volume, float pitch) {
  if (!device_ || !soundOn_) return;
  auto it = sounds_.find(std::string(name));
  if (it == sounds_.end()) {
    WarnOnce("audio: no sound named \"" + std::string(name) + "\"");
    return;
  }
  Mix_Chunk* chunk = ChunkFor(it->second, pitch);
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);  // all busy: the oldest sound gives way
  if (channel < 0) return;
  Mix_Volume(channel, MixVolume(volume * listener_));
  if (Mix_PlayChannel(channel, chunk, 0) >= 0) ++playsStarted_;
}

void SdlAudio::ApplyMusicVolume() { Mix_VolumeMusic(MixVolume(listener_ * kMusicVolume)); }

void SdlAudio::PlayMusic(std::string_view name) {
  if (!device_) return;
  if (!IsValidSoundName(name)) {
    WarnOnce("audio: bad music name \"" + std::string(name) + "\"");
    return;
  }
  if (musicName_ != name || music_ == nullptr) {
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    musicName_ = std::string(name);
    const std::string path = folder_ + "/" + musicName_ + ".wav";
    music_ = Mix_LoadMUS(path.c_str());
    if (music_ == nullptr) {
      WarnOnce("audio: cannot load music " + path + ": " + Mix_GetError());
      return;
    }
  }
  ApplyMusicVolume();
  if (musicOn_ && Mix_PlayingMusic() == 0) Mix_PlayMusic(music_, -1);
}

void SdlAudio::StopMusic() {
  if (!device_) return;
  Mix_HaltMusic();
  musicName_.clear();
}

void SdlAudio::SetListenerVolume(float volume) {
  listener_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (!device_) return;
  Mix_Volume(-1, MixVolume(listener_));
  ApplyMusicVolume();
}

void SdlAudio::SetSoundOn(bool on) {
  soundOn_ = on;
  if (device_ && !on) Mix_HaltChannel(-1);
}

void SdlAudio::SetMusicOn(bool on) {
  musicOn_ = on;
  if (!device_) return;
  if (!on) {
    Mix_HaltMusic();
  } else if (music_ != nullptr && !musicName_.empty() && Mix_PlayingMusic() == 0) {
    ApplyMusicVolume();
    Mix_PlayMusic(music_, -1);
  }
}

bool SdlAudio::musicPlaying() const { return device_ && Mix_PlayingMusic() != 0; }

}  // namespace app
