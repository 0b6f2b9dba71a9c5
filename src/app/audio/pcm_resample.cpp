/*
 * Resamples interleaved PCM by stepping through the input at the pitch rate and blending the two
 * nearest frames, channel by channel. Null, empty or channel-less input gives an empty result.
 */
#include "app/audio/pcm_resample.h"

#include <algorithm>
#include <cmath>

namespace ringfall::app {

std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frames, int channels, float pitch) {
  std::vector<int16_t> out;
  if (samples == nullptr || frames == 0 || channels <= 0) return out;
  if (!std::isfinite(pitch)) pitch = 1.0f;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  // Keeps the last read position within the input: 5 frames at pitch 2 give floor(4 / 2) + 1 = 3
  // frames, read at 0, 2 and 4.
  const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames - 1) / pitch)) + 1;
  out.resize(outFrames * static_cast<size_t>(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * pitch;
    const auto i0 = std::min(static_cast<size_t>(pos), frames - 1);
    // The last frame has no successor, so it is blended with itself.
    const size_t i1 = std::min(i0 + 1, frames - 1);
    const double t = pos - static_cast<double>(i0);
    for (int c = 0; c < channels; ++c) {
      const double a = samples[i0 * channels + c];
      const double b = samples[i1 * channels + c];
      out[i * channels + c] = static_cast<int16_t>(std::lround(std::clamp(a + (b - a) * t, -32768.0, 32767.0)));
    }
  }
  return out;
}

}  // namespace ringfall::app
