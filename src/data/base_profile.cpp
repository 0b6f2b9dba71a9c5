#include "data/base_profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "profile/stored_keys.h"

namespace {

using engine::Log;
using engine::PlayerPrefs;
using ringfall::profile::IntKey;
using ringfall::profile::StringKey;

// Sums in 64 bits and pins the result to the int range, so INT_MAX plus 1 stays INT_MAX instead of
// overflowing.
int ClampedAdd(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

bool InSlots(int index) { return index >= 0 && index < BaseProfile::kSlots; }

void Notify(const std::function<void()>& hook) {
  if (hook) hook();
}

// A stored count the game never writes below 0; a negative one (a damaged
// store) reads as the default and is stored so memory and store agree.
int ReadCount(const IntKey& key) {
  const int missing = key.fallback();
  const int value = key.Get();
  if (value >= 0) return value;
  Log::Warning("[Base] stored " + std::string(key.name()) + " is negative (" + std::to_string(value) + "); using " +
               std::to_string(missing));
  key.Set(missing);
  return missing;
}

// A stored number list; an invalid one is reported and gives nothing.
std::optional<BaseProfile::Slots> ReadList(const StringKey& key, std::string* text) {
  *text = key.Get();
  std::optional<BaseProfile::Slots> list = profile_codec::ParseNumberList(*text);
  if (!list && !text->empty()) {
    Log::Warning("[Base] stored " + std::string(key.name()) + " is not a list of 20 integers; the zero list is used");
  }
  return list;
}

// The shop and hell lists: an invalid stored list is replaced by the stored
// zero list.
void LoadStoredList(const StringKey& key, std::string& text, BaseProfile::Slots& slots) {
  if (std::optional<BaseProfile::Slots> list = ReadList(key, &text)) {
    slots = *list;
    return;
  }
  text = profile_codec::kZeroList;
  slots.fill(0);
  key.Set(text);
}

// Changes one entry and stores the rebuilt list; memory follows the store.
void StoreListEntry(const StringKey& key, const char* op, std::string& text, BaseProfile::Slots& slots, int index,
                    int (*update)(int old, int arg), int arg) {
  if (!InSlots(index)) {
    Log::Warning(std::string("[Base] ") + op + ": index " + std::to_string(index) + " is outside 0-19; ignored");
    return;
  }
  BaseProfile::Slots next = slots;
  next[index] = update(next[index], arg);
  const std::string nextText = profile_codec::FormatNumberList(next);
  if (!key.Set(nextText)) return;
  slots = next;
  text = nextText;
}

struct CurrencySlot {
  const char* name;
  const IntKey& key;
  int* intField;
  bool* boolField;
};

const CurrencySlot* FindSlot(const std::string& name) {
  static const CurrencySlot slots[] = {
      {"coin", ringfall::profile::kCoins, &BaseProfile::currentCoin, nullptr},
      {"diamond", ringfall::profile::kDiamonds, &BaseProfile::currentDiamond, nullptr},
      {"crown", ringfall::profile::kCrowns, &BaseProfile::currentCrown, nullptr},
      {"spirit", ringfall::profile::kStamina, &BaseProfile::currentSpirit, nullptr},
      {"revivemoney", ringfall::profile::kReviveMoney, &BaseProfile::currentReverseMoney, nullptr},
      {"currentTickets", ringfall::profile::kHellTickets, &BaseProfile::currentTickets, nullptr},
      {"vip", ringfall::profile::kVip, nullptr, &BaseProfile::isVIP},
      {"NoAds", ringfall::profile::kNoAds, nullptr, &BaseProfile::isNoAds},
      {"inifiteRevive", ringfall::profile::kInfiniteRevive, nullptr, &BaseProfile::isInifiteRevive},
      {"inifiteSpirite", ringfall::profile::kInfiniteStamina, nullptr, &BaseProfile::isInifiteSpirite},
  };
  for (const CurrencySlot& slot : slots) {
    if (name == slot.name) return &slot;
  }
  return nullptr;
}

}  // namespace

void BaseProfile::ApplyResetOnce() {
  if (!reset || resetApplied_) return;
  // Set before the wipe and kept for the process, so turning `reset` on again later does nothing
  // until RestoreDefaults clears this flag.
  resetApplied_ = true;
  reset = false;
  Log::Warning("[Base] reset: every preferences key deleted");
  PlayerPrefs::DeleteAll();
}

void BaseProfile::GetBaseData() {
  isNoAds = ringfall::profile::kNoAds.Get() != 0;
  LoadStoredList(ringfall::profile::kShopPurchases, strShopData, shopDatas);
  LoadStoredList(ringfall::profile::kHellRecords, strHellData, hellDatas);
  if (!ringfall::profile::kVibrateOn.Has()) ringfall::profile::kVibrateOn.Set(1);
  vibrateOn = ringfall::profile::kVibrateOn.Get();

  rewardsGot = ringfall::profile::kRewardsGot.Get();
  firstTime = ringfall::profile::kFirstLaunch.Get();
  lastTime = ringfall::profile::kLastLaunch.Get();
  loginDays = ringfall::profile::kLoginDays.Get();
  rewardsTimes = ringfall::profile::kRewardDays.Get();
  lastrewards = ringfall::profile::kLastReward.Get();
  UpdateLoginDays();

  currentSpirit = ReadCount(ringfall::profile::kStamina);
  currentCoin = ReadCount(ringfall::profile::kCoins);
  currentDiamond = ReadCount(ringfall::profile::kDiamonds);
  currentCrown = ReadCount(ringfall::profile::kCrowns);
  currentReverseMoney = ReadCount(ringfall::profile::kReviveMoney);
  isVIP = ringfall::profile::kVip.Get() != 0;
  isInifiteRevive = ringfall::profile::kInfiniteRevive.Get() != 0;
  isInifiteSpirite = ringfall::profile::kInfiniteStamina.Get() != 0;
  currentLevel = ReadCount(ringfall::profile::kCurrentLevel);
  currentTickets = ReadCount(ringfall::profile::kHellTickets);
  currentDepth = ReadCount(ringfall::profile::kCurrentDepth);
  Notify(onCurrencyChanged);

  const int row = GameConfig::LevelRow(currentLevel);
  auto cell = [row](const char* column) {
    return levelTableInt ? levelTableInt(row, column) : GameConfig::basedata().getInt(row, column);
  };
  gametype = cell("type");
  currentColor = cell("color");
  Notify(onLevelLook);

  testedSkinStat = ringfall::profile::kTestedSkinState.Get();
  testSkinLevel = ringfall::profile::kTestedSkinLevel.Get();
}

void BaseProfile::UpdateLoginDays() {
  const profile_codec::Stamp now = profile_codec::StampOf(engine::Time::clock().LocalNow());
  const std::optional<profile_codec::Stamp> first = profile_codec::ParseStamp(firstTime);
  const std::optional<profile_codec::Stamp> last = profile_codec::ParseStamp(lastTime);
  if ((!first && !firstTime.empty()) || (!last && !lastTime.empty())) {
    Log::Warning("[Base] stored launch time unreadable (firstTime '" + firstTime + "', lastTime '" + lastTime +
                 "'); counting from today");
  }
  if (!first || !last) {
    loginDays = 1;
    ringfall::profile::kLoginDays.Set(loginDays);
    firstTime = profile_codec::FormatStamp(now);
    ringfall::profile::kFirstLaunch.Set(firstTime);
  } else if (last->year != now.year || last->month != now.month || last->day != now.day) {
    loginDays = ClampedAdd(loginDays, 1);
    ringfall::profile::kLoginDays.Set(loginDays);
  }
  lastTime = profile_codec::FormatStamp(now);
  ringfall::profile::kLastLaunch.Set(lastTime);
  loginDays = ringfall::profile::kLoginDays.Get();
}

void BaseProfile::LoadSkinData() {
  strSkin = ringfall::profile::kOwnedSkins.Get();
  currentSkin = ringfall::profile::kCurrentSkin.Get();
  if (strSkin.size() < kSlots) {
    strSkin = kDefaultSkins;
    currentSkin = 0;
  }
  if (currentSkin < 0 || currentSkin >= kSlots) {
    Log::Warning("[Base] stored currentSkin " + std::to_string(currentSkin) + " is no skin; skin 0 is used");
    currentSkin = 0;
  }
  // An invalid piece list leaves the pieces as they are in memory.
  if (std::optional<Slots> list = ReadList(ringfall::profile::kSkinPieces, &strMaterial)) {
    skinMaterial = *list;
  } else {
    strMaterial = profile_codec::kZeroList;
  }
}

bool BaseProfile::setPrefs(const std::string& name, int value) {
  if (value < 0) return false;
  bool stored = false;
  if (const CurrencySlot* slot = FindSlot(name)) {
    stored = slot->key.Set(value);
    if (stored && slot->intField) *slot->intField = value;
    if (stored && slot->boolField) *slot->boolField = value != 0;
    if (stored && slot->intField == &currentTickets && onHellTicketsChanged) onHellTicketsChanged(value);
  } else {
    Log::Warning("[Base] setPrefs: unknown name '" + name + "'");
  }
  Notify(onCurrencyChanged);
  return stored;
}

// Works on balances only, as switches have no intField. With 50 coins, an amount of 30 ends in
// setPrefs("coin", 20), while an amount of 51 returns false with nothing written and no hook
// called.
bool BaseProfile::Spend(const std::string& name, int amount) {
  const CurrencySlot* slot = FindSlot(name);
  RF_FAIL_COND_V_MSG(!slot || !slot->intField, false, "[Base] Spend: '" + name + "' is no currency");
  RF_FAIL_COND_V_MSG(amount < 0, false, "[Base] Spend: negative amount for '" + name + "'");
  if (*slot->intField < amount) return false;
  return setPrefs(name, *slot->intField - amount);
}

int BaseProfile::SpiritMax() {
  return spiritMaxProvider ? spiritMaxProvider() : GameConfig::Var(GameConfig::SpiritMax);
}

bool BaseProfile::AddUserSprite(int count, bool bMaxLimit) {
  int next = ClampedAdd(currentSpirit, count);
  if (bMaxLimit) {
    // Never above the cap, and a balance already above it is not lowered.
    const int64_t max = SpiritMax();
    // With a cap of 100 and a balance of 95, adding 10 gives an excess of 0 and a result of 100.
    // With a balance of 120 the excess is 20, so adding 10 stays at 120, while adding -5 still
    // gives 115.
    const int64_t excess = std::max<int64_t>(currentSpirit - max, 0);
    next = static_cast<int>(std::min<int64_t>(next, max + excess));
  }
  return setPrefs("spirit", next);
}

bool BaseProfile::AddRiviveMoney(int count) {
  return setPrefs("revivemoney", ClampedAdd(currentReverseMoney, count));
}

bool BaseProfile::AddHellTicket(int count) { return setPrefs("currentTickets", ClampedAdd(currentTickets, count)); }

bool BaseProfile::hasGotSkin(int index) {
  return index >= 0 && static_cast<size_t>(index) < strSkin.size() && strSkin[index] == '1';
}

void BaseProfile::SetSkinData(int index, bool got) {
  if (!InSlots(index) || static_cast<size_t>(index) >= strSkin.size()) {
    Log::Warning("[Base] SetSkinData: index " + std::to_string(index) + " is outside 0-19; ignored");
  } else {
    std::string next = strSkin;
    next[index] = got ? '1' : '0';
    if (ringfall::profile::kOwnedSkins.Set(next)) strSkin = next;
  }
  Notify(onSkinDataChanged);
}

void BaseProfile::UISetSkin(int id) {
  // Without a model list (no scene) the 20 skin slots are the models.
  const bool shown = showSkinModel ? showSkinModel(id) : InSlots(id);
  if (!shown) {
    Log::Warning("[Base] UISetSkin: no skin model " + std::to_string(id) + "; ignored");
    return;
  }
  if (ringfall::profile::kCurrentSkin.Set(id)) currentSkin = id;
}

// Preview only: neither currentSkin nor the store changes.
void BaseProfile::UITestSkin(int id) {
  if (showSkinModel) showSkinModel(id);
}

void BaseProfile::setMaterialData(int skinid, int count) {
  StoreListEntry(ringfall::profile::kSkinPieces, "setMaterialData", strMaterial, skinMaterial, skinid, ClampedAdd,
                 count);
}

void BaseProfile::setShopData(int itemid, int count) {
  StoreListEntry(ringfall::profile::kShopPurchases, "setShopData", strShopData, shopDatas, itemid, ClampedAdd, count);
}

void BaseProfile::setHellData(int id, int rate) {
  StoreListEntry(
      ringfall::profile::kHellRecords, "setHellData", strHellData, hellDatas, id, [](int, int v) { return v; }, rate);
}

int BaseProfile::getHellData(int id) { return InSlots(id) ? hellDatas[id] : 0; }

// Changes memory only. The store keeps its contents, so a later GetBaseData brings the stored
// values back.
void BaseProfile::RestoreDefaults() {
  currentLevel = currentDepth = currentCoin = currentDiamond = currentCrown = 0;
  currentSpirit = currentReverseMoney = currentTickets = currentSkin = 0;
  strSkin = kDefaultSkins;
  strMaterial = strShopData = strHellData = profile_codec::kZeroList;
  skinMaterial.fill(0);
  shopDatas.fill(0);
  hellDatas.fill(0);
  isVIP = isNoAds = isInifiteRevive = isInifiteSpirite = false;
  vibrateOn = 1;
  loginDays = rewardsGot = rewardsTimes = testedSkinStat = testSkinLevel = 0;
  firstTime.clear();
  lastTime.clear();
  lastrewards.clear();
  GameMode = gametype = currentColor = forceCount = showADCount = crazyStat = 0;
  currentAngle2 = 0.0f;
  reset = false;
  resetApplied_ = false;
  onCurrencyChanged = nullptr;
  onHellTicketsChanged = nullptr;
  onLevelLook = nullptr;
  onSkinDataChanged = nullptr;
  showSkinModel = nullptr;
  spiritMaxProvider = nullptr;
  levelTableInt = nullptr;
}
