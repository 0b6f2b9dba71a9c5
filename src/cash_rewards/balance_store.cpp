/*
 * Keeps the player's balance in PlayerPrefs under a key made from the player id. A balance saved
 * under the bare suffix is moved to that key by Stored and StorePlayerId as soon as an id is
 * known. Store needs an id saved beforehand by StorePlayerId.
 */
#include "cash_rewards/balance_store.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace ringfall::cash_rewards {
namespace {

using engine::PlayerPrefs;

std::string StoredPlayerId() { return PlayerPrefs::GetString(BalanceStore::kPlayerIdKey, ""); }

void MoveBareBalance(const std::string& playerId) {
  if (playerId.empty() || !PlayerPrefs::HasKey(BalanceStore::kMoneySuffix)) return;
  const std::string key = BalanceStore::BalanceKey(playerId);
  // A balance already under the player's key wins, and the bare one is then just deleted.
  if (!PlayerPrefs::HasKey(key)) {
    const float old = PlayerPrefs::GetFloat(BalanceStore::kMoneySuffix, 0.0f);
    if (!PlayerPrefs::SetFloat(key, old)) return;  // keep the old value until it is safely moved
    engine::Log::Info("red packet: moved the balance stored without a player id under the player's key");
  }
  PlayerPrefs::DeleteKey(BalanceStore::kMoneySuffix);
}

}  // namespace

float BalanceStore::Stored(int fallbackPlayerId) {
  std::string id = StoredPlayerId();
  if (id.empty()) id = std::to_string(fallbackPlayerId);
  // A fallback id of 0 is no real player, so the bare balance stays where it is.
  MoveBareBalance(id == "0" ? std::string() : id);
  const float value = PlayerPrefs::GetFloat(BalanceKey(id), 0.0f);
  // A stored NaN, infinity or negative amount reads as 0.
  return std::isfinite(value) && value >= 0.0f ? value : 0.0f;
}

void BalanceStore::StorePlayerId(int playerId) {
  if (playerId <= 0) {
    engine::Log::Warning("red packet: the server gave no player id; nothing stored");
    return;
  }
  const std::string id = std::to_string(playerId);
  if (StoredPlayerId() != id) PlayerPrefs::SetString(kPlayerIdKey, id);
  MoveBareBalance(id);
}

bool BalanceStore::Store(float balance) {
  const std::string id = StoredPlayerId();
  if (id.empty()) {
    engine::Log::Warning("red packet: no player id stored yet; the balance is shown but not stored");
    return false;
  }
  // Refused before writing, so the last good balance stays stored.
  if (!std::isfinite(balance) || balance < 0.0f) return false;
  return PlayerPrefs::SetFloat(BalanceKey(id), balance);
}

}  // namespace ringfall::cash_rewards
