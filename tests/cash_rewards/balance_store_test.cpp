// Where the balance is kept on the device, and the move of a balance an
// older version stored without the player id.

#include <gtest/gtest.h>

#include "cash_rewards/balance_store.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace {

using engine::PlayerPrefs;
using ringfall::cash_rewards::BalanceStore;

class BalanceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoEnabled(false);
    PlayerPrefs::Open("");
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    engine::Log::SetEchoEnabled(true);
  }
};

TEST_F(BalanceStoreTest, TheBalanceIsKeptUnderThePlayersKey) {
  EXPECT_EQ(BalanceStore::Stored(0), 0.0f);
  EXPECT_FALSE(BalanceStore::Store(3.5f));  // no player id yet: nothing stored
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
  BalanceStore::StorePlayerId(42);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerId"), "42");
  EXPECT_TRUE(BalanceStore::Store(3.5f));
  EXPECT_EQ(PlayerPrefs::GetFloat("42PlayerMoney"), 3.5f);
  EXPECT_EQ(BalanceStore::Stored(0), 3.5f);
  EXPECT_TRUE(BalanceStore::Store(0.0f));  // a balance of 0 is stored too
  EXPECT_EQ(BalanceStore::Stored(0), 0.0f);
  EXPECT_FALSE(BalanceStore::Store(-1.0f));
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
}

TEST_F(BalanceStoreTest, AnOldBareBalanceMovesUnderThePlayersKeyOnce) {
  PlayerPrefs::SetFloat("PlayerMoney", 7.25f);
  BalanceStore::StorePlayerId(9);
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
  EXPECT_EQ(PlayerPrefs::GetFloat("9PlayerMoney"), 7.25f);
  // A bare value that turns up later never overwrites the player's own.
  PlayerPrefs::SetFloat("PlayerMoney", 1.0f);
  EXPECT_EQ(BalanceStore::Stored(0), 7.25f);
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerMoney"));
}

TEST_F(BalanceStoreTest, WithoutAStoredIdTheCurrentIdNamesTheKey) {
  PlayerPrefs::SetFloat("5PlayerMoney", 2.0f);
  EXPECT_EQ(BalanceStore::Stored(5), 2.0f);
  EXPECT_EQ(BalanceStore::Stored(6), 0.0f);
  BalanceStore::StorePlayerId(0);  // no player: nothing stored
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerId"));
}

}  // namespace
