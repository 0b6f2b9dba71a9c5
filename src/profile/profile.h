#pragma once
// The player profile: level progress, currencies, owned skins and pieces,
// gift purchase counts, hell-stage records, switches and the login-day
// count, mirrored in the preferences store under the keys of
// profile/stored_keys.h. Every change goes through a setter that writes the
// store at once; the store is read again at each scene start (Load, then
// LoadSkins). The game plays on one Profile, Current().
//
// Calls the engine's preferences store, clock and log. Scene work (labels,
// models, the level look) is reached only through the hooks below, which the
// scene's components set. Reads the stamina cap and the level table through
// GameConfig.

#include <array>
#include <functional>
#include <string>

#include "data/profile_codec.h"

namespace ringfall::profile {

class Profile {
 public:
  static constexpr int kSlots = profile_codec::kListSize;
  using Slots = profile_codec::NumberList;
  static constexpr const char* kDefaultSkins = "10000000000000000000";

  // Profile values (keys in the .cpp).
  int level = 0;  // zero-based
  int depth = 0;
  int coins = 0;
  int diamonds = 0;
  int crowns = 0;
  int stamina = 0;      // stamina
  int reviveMoney = 0;  // revive money
  int hellTickets = 0;  // hell tickets
  int skin = 0;
  std::string ownedSkins = kDefaultSkins;
  std::string skinPiecesText = profile_codec::kZeroList;
  Slots skinPieces{};
  std::string shopPurchasesText = profile_codec::kZeroList;
  Slots shopPurchases{};
  std::string hellRecordsText = profile_codec::kZeroList;
  Slots hellRecords{};
  bool vip = false;
  bool noAds = false;
  bool infiniteRevive = false;
  bool infiniteStamina = false;
  int vibrateOn = 1;
  int loginDays = 0;
  std::string firstLaunch;
  std::string lastLaunch;
  int rewardsGot = 0;
  int rewardDays = 0;
  std::string lastReward;
  int testedSkinState = 0;
  int testedSkinLevel = 0;

  // Statics of the level being played; not stored here.
  int hellStage = 0;  // hell stage, 0 outside hell mode
  int levelType = 0;  // 0 normal, 1 challenge, 2 dig
  int levelColor = 0;
  float towerAngle = 0.0f;
  int forceCount = 0;
  int adShowCount = 0;
  int crazyState = 0;

  // Debug switch: wipe the whole store at the next scene start. Off unless
  // the command line asks (--reset-profile); honoured once per process.
  bool resetRequested = false;

  // Scene hooks; unset hooks are skipped.
  std::function<void()> onCurrencyChanged;                // UI.updateDataCurrency()
  std::function<void(int tickets)> onHellTicketsChanged;  // label "x" + count
  // After the load has set levelType and levelColor: colour the home
  // screen's level texts, show the stage label for challenge / dig levels,
  // hide the "candy" and "zhizhu" children of the first layer.
  std::function<void()> onLevelLook;
  std::function<void()> onSkinDataChanged;  // rebuild the skin list
  // Shows skin model `id`; false when there is no such model.
  std::function<bool(int id)> showSkinModel;

  // Table lookups; unset, they read GameConfig's packaged tables.
  std::function<int()> staminaMaxProvider;
  std::function<int(int row, const std::string& column)> levelTableInt;

  // Scene start of the tower controller: ApplyResetOnce(), then Load().
  void ApplyResetOnce();
  void Load();
  // The ball controller's start step: skin string, equipped skin, pieces.
  void LoadSkins();

  // The central setter (the ball controller's Set forwards here). A
  // value below 0 is refused; true when the value was stored.
  bool Set(const std::string& name, int value);
  // Takes `amount` of a currency ("coin", "diamond", "crown", "spirit",
  // "revivemoney", "currentTickets") only when the balance covers it.
  bool Spend(const std::string& name, int amount);
  // Each returns whether the new balance was stored; a negative count that
  // the balance does not cover changes nothing.
  bool AddStamina(int count, bool bMaxLimit);
  bool AddReviveMoney(int count);
  bool AddHellTickets(int count);

  bool HasSkin(int index);
  void SetSkinOwned(int index, bool got);
  void EquipSkin(int id);
  void ShowSkin(int id);
  void AddSkinPieces(int skinid, int count);
  void AddShopPurchases(int itemid, int count);
  void SetHellRecord(int id, int rate);
  int HellRecord(int id);

  // Every value back to what it is before any load, hooks cleared.
  void RestoreDefaults();

 private:
  void UpdateLoginDays();
  int StaminaMax();
  bool resetApplied_ = false;
};

// The profile the game plays on.
Profile& Current();

}  // namespace ringfall::profile
