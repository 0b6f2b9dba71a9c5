#pragma once
// The desktop's stand-in for the phone's app store: a paid item is "bought"
// without any money changing hands. It answers at once; a test (or a
// development run) can make it refuse, as a store does when the player
// cancels or the payment fails.

#include <functional>
#include <string>

namespace ringfall::menus {

class SimulatedStore {
 public:
  // Calls `done(true)` when the purchase of `product` went through, else `done(false)`.
  static void Purchase(const std::string& product, const std::function<void(bool)>& done);
  static inline bool refuses = false;
};

// The skin-progress panel's buy button for a paid skin: asks to confirm, buys
// it through the store, grants it (kept in the profile) and says how it went.
void BuyPaidSkin(int skinId);

}  // namespace ringfall::menus
