#pragma once
// The listener volume: one factor on everything heard (the settings panel
// sets 1 or 0). Kept here and passed to the backend as its master volume.

namespace engine {

class AudioListener {
 public:
  static float volume();
  // Clamped to [0, 1]; NaN counts as 1.
  static void SetVolume(float volume);
};

}  // namespace engine
