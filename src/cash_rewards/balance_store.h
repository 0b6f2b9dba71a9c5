#pragma once
// The red-packet balance kept on the device: "PlayerId" (the server's player
// id as decimal text) and the balance under the key "<PlayerId>PlayerMoney".
// The player id is always stored before any balance, so a balance never
// lands under the bare key "PlayerMoney"; a bare one left by an older
// version is moved under the player's key once the id is known.

#include <string>

namespace ringfall::cash_rewards {

class BalanceStore {
 public:
  static constexpr const char* kPlayerIdKey = "PlayerId";
  static constexpr const char* kMoneySuffix = "PlayerMoney";

  // The stored balance of the stored player (or of `fallbackPlayerId` when
  // no id is stored); 0 when there is none.
  static float Stored(int fallbackPlayerId);
  // Stores the player id, then moves an old bare balance under its key. An
  // id of 0 or less is no player and stores nothing.
  static void StorePlayerId(int playerId);
  // Stores the balance under the stored player's key. False (nothing
  // stored) while no player id is stored, or for a balance below 0.
  static bool Store(float balance);

  static std::string BalanceKey(const std::string& playerId) { return playerId + kMoneySuffix; }
};

}  // namespace ringfall::cash_rewards
