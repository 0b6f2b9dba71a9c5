#pragma once
// How far the tower turns for a drag, as the player sets it in settings: a
// percentage of the scene's turn per screen width, kept in the preferences
// store under "turnSensitivity" (50 to 200; 100 when missing). A stored
// value outside the range, or of another type, reads as the nearest
// allowed value, so an edited or damaged profile never freezes the tower.

namespace ringfall::profile {

class TurnSensitivity {
 public:
  static constexpr int kMinPercent = 50;
  static constexpr int kMaxPercent = 200;
  static constexpr int kDefaultPercent = 100;

  // The stored percentage, within kMinPercent..kMaxPercent.
  static int Percent();
  // Stores `percent` brought into the range; returns what was stored.
  static int Set(int percent);
  // Percent() / 100: what the scene's turn per width is multiplied by.
  static float Factor() { return static_cast<float>(Percent()) / 100.0f; }
  // The value brought into the range.
  static int Clamp(int percent);
};

}  // namespace ringfall::profile
