#pragma once
// The player profile: level progress, currencies, owned skins and pieces,
// gift purchase counts, hell-stage records, switches and the login-day
// count. It lives in static fields that the tower controller `TowerController` inherits,
// one copy per process, mirrored in the preferences store under fixed keys.
// Every change goes through a setter that writes the store at once; the store
// is read again at each scene start (GetBaseData, then LoadSkinData).
//
// Calls the engine's preferences store, clock and log. Scene work (labels,
// models, the level look) is reached only through the hooks below, which the
// scene's components set. Reads the stamina cap and the level table through
// GameConfig.

#include <array>
#include <functional>
#include <string>

#include "data/profile_codec.h"

class BaseProfile {
 public:
  static constexpr int kSlots = profile_codec::kListSize;
  using Slots = profile_codec::NumberList;
  static constexpr const char* kDefaultSkins = "10000000000000000000";

  // Profile values (keys in the .cpp).
  static inline int currentLevel = 0;  // zero-based
  static inline int currentDepth = 0;
  static inline int currentCoin = 0;
  static inline int currentDiamond = 0;
  static inline int currentCrown = 0;
  static inline int currentSpirit = 0;        // stamina
  static inline int currentReverseMoney = 0;  // revive money
  static inline int currentTickets = 0;       // hell tickets
  static inline int currentSkin = 0;
  static inline std::string strSkin = kDefaultSkins;
  static inline std::string strMaterial = profile_codec::kZeroList;
  static inline Slots skinMaterial{};
  static inline std::string strShopData = profile_codec::kZeroList;
  static inline Slots shopDatas{};
  static inline std::string strHellData = profile_codec::kZeroList;
  static inline Slots hellDatas{};
  static inline bool isVIP = false;
  static inline bool isNoAds = false;
  static inline bool isInifiteRevive = false;
  static inline bool isInifiteSpirite = false;
  static inline int vibrateOn = 1;
  static inline int loginDays = 0;
  static inline std::string firstTime;
  static inline std::string lastTime;
  static inline int rewardsGot = 0;
  static inline int rewardsTimes = 0;
  static inline std::string lastrewards;
  static inline int testedSkinStat = 0;
  static inline int testSkinLevel = 0;

  // Statics of the level being played; not stored here.
  static inline int GameMode = 0;  // hell stage, 0 outside hell mode
  static inline int gametype = 0;  // 0 normal, 1 challenge, 2 dig
  static inline int currentColor = 0;
  static inline float currentAngle2 = 0.0f;
  static inline int forceCount = 0;
  static inline int showADCount = 0;
  static inline int crazyStat = 0;

  // Debug switch: wipe the whole store at the next scene start. Off unless
  // the command line asks (--reset-profile); honoured once per process.
  static inline bool reset = false;

  // Scene hooks; unset hooks are skipped.
  static inline std::function<void()> onCurrencyChanged;           // UI.updateDataCurrency()
  static inline std::function<void(int tickets)> onHellTicketsChanged;  // label "x" + count
  // After the load has set gametype and currentColor: colour the home
  // screen's level texts, show the stage label for challenge / dig levels,
  // hide the "candy" and "zhizhu" children of the first layer.
  static inline std::function<void()> onLevelLook;
  static inline std::function<void()> onSkinDataChanged;  // rebuild the skin list
  // Shows skin model `id`; false when there is no such model.
  static inline std::function<bool(int id)> showSkinModel;

  // Table lookups; unset, they read GameConfig's packaged tables.
  static inline std::function<int()> spiritMaxProvider;
  static inline std::function<int(int row, const std::string& column)> levelTableInt;

  // Scene start of the tower controller: ApplyResetOnce(), then GetBaseData().
  static void ApplyResetOnce();
  static void GetBaseData();
  // The ball controller's start step: skin string, equipped skin, pieces.
  static void LoadSkinData();

  // The central setter (the ball controller's setPrefs forwards here). A
  // value below 0 is refused; true when the value was stored.
  static bool setPrefs(const std::string& name, int value);
  // Takes `amount` of a currency ("coin", "diamond", "crown", "spirit",
  // "revivemoney", "currentTickets") only when the balance covers it.
  static bool Spend(const std::string& name, int amount);
  // Each returns whether the new balance was stored; a negative count that
  // the balance does not cover changes nothing.
  static bool AddUserSprite(int count, bool bMaxLimit);
  static bool AddRiviveMoney(int count);
  static bool AddHellTicket(int count);

  static bool hasGotSkin(int index);
  static void SetSkinData(int index, bool got);
  static void UISetSkin(int id);
  static void UITestSkin(int id);
  static void setMaterialData(int skinid, int count);
  static void setShopData(int itemid, int count);
  static void setHellData(int id, int rate);
  static int getHellData(int id);

  // Every static back to its value before any load, hooks cleared (tests).
  static void RestoreDefaults();

 private:
  static void UpdateLoginDays();
  static int SpiritMax();
  static inline bool resetApplied_ = false;
};
