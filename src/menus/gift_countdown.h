#pragma once
// The limited-time offer's clock: 900 seconds of time spent with the offer
// panel shown, kept across sessions in the float key
// "2018.11.7GiftTimePass", with the 300 s and 600 s marks and the end flags.

#include <string>

namespace ringfall::menus {

inline constexpr float kOfferSeconds = 900.0f;

class GiftCountdown {
 public:
  // Reads the stored elapsed time; a negative or non-finite value reads as 0.
  void Load();
  // Adds a frame's time (ignored unless positive and finite) and stores it;
  // sets the 300 / 600 marks; `bought` (bundle 12 or 18 owned) ends the
  // offer. Returns false once the offer is over (the flags are then stored).
  bool Tick(float dt, bool bought);
  float elapsed() const { return elapsed_; }
  bool closeButtonShown() const { return elapsed_ > 5.0f; }
  // "hh:mm:ss" of the whole seconds left, or "The last chance" once over.
  std::string label() const;
  bool over() const { return over_; }

 private:
  float elapsed_ = 0.0f;
  bool over_ = false;
};

// Whole seconds as "hh:mm:ss".
std::string FormatTimeSpan(long long seconds);

}  // namespace ringfall::menus
