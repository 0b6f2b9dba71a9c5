#pragma once
// Pitch shifting by resampling, as a sound source's pitch works: a pitch
// of 2 plays twice as fast and an octave up. Interleaved signed 16-bit.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ringfall::app {

inline constexpr float kMinPitch = 0.1f;
inline constexpr float kMaxPitch = 4.0f;

// Linear interpolation; the pitch is clamped to [kMinPitch, kMaxPitch].
std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace ringfall::app
