/*
 * Keeps the static profile fields and the preferences store in step. At a scene start
 * ApplyResetOnce has to run before GetBaseData, so that a wipe comes before the reads;
 * LoadSkinData then fills the skin fields. The setters write the store first and change memory
 * only when that write succeeds. Currency changes go through setPrefs, which finds the key and
 * field for a name with FindSlot, and changes to the number lists go through StoreListEntry.
 */
#include "data/base_profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"

namespace {

using engine::Log;
using engine::PlayerPrefs;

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
int ReadCount(const char* key, int missing) {
  const int value = PlayerPrefs::GetInt(key, missing);
  if (value >= 0) return value;
  Log::Warning(std::string("[Base] stored ") + key + " is negative (" + std::to_string(value) + "); using " +
               std::to_string(missing));
  PlayerPrefs::SetInt(key, missing);
  return missing;
}

// A stored number list; an invalid one is reported and gives nothing.
std::optional<BaseProfile::Slots> ReadList(const char* key, std::string* text) {
  *text = PlayerPrefs::GetString(key);
  std::optional<BaseProfile::Slots> list = profile_codec::ParseNumberList(*text);
  // An empty text is not reported as damage; only content that fails to parse is.
  if (!list && !text->empty()) {
    Log::Warning(std::string("[Base] stored ") + key + " is not a list of 20 integers; the zero list is used");
  }
  return list;
}

// The shop and hell lists: an invalid stored list is replaced by the stored
// zero list.
void LoadStoredList(const char* key, std::string& text, BaseProfile::Slots& slots) {
  if (std::optional<BaseProfile::Slots> list = ReadList(key, &text)) {
    slots = *list;
    return;
  }
  text = profile_codec::kZeroList;
  slots.fill(0);
  PlayerPrefs::SetString(key, text);
}

// Changes one entry and stores the rebuilt list; memory follows the store.
void StoreListEntry(const char* key, const char* op, std::string& text, BaseProfile::Slots& slots, int index,
                    int (*update)(int old, int arg), int arg) {
  if (!InSlots(index)) {
    Log::Warning(std::string("[Base] ") + op + ": index " + std::to_string(index) + " is outside 0-19; ignored");
    return;
  }
  // The change is made on a copy, so a refused write leaves both the slots and their text as they
  // were.
  BaseProfile::Slots next = slots;
  next[index] = update(next[index], arg);
  const std::string nextText = profile_codec::FormatNumberList(next);
  if (!PlayerPrefs::SetString(key, nextText)) return;
  slots = next;
  text = nextText;
}

// One row of the name table. Exactly one of intField and boolField is set, which tells callers
// whether the name is a balance or a switch.
struct CurrencySlot {
  const char* name;
  const char* key;
  int* intField;
  bool* boolField;
};

// Matches the exact name and gives null for an unknown one. The returned pointer stays valid
// because the table is static. Name and store key may differ: "coin" is kept under "currentCoin".
const CurrencySlot* FindSlot(const std::string& name) {
  static const CurrencySlot slots[] = {
      {"coin", "currentCoin", &BaseProfile::currentCoin, nullptr},
      {"diamond", "currentDiamond", &BaseProfile::currentDiamond, nullptr},
      {"crown", "currentCrown", &BaseProfile::currentCrown, nullptr},
      {"spirit", "currentSpirit", &BaseProfile::currentSpirit, nullptr},
      {"revivemoney", "revivemoney", &BaseProfile::currentReverseMoney, nullptr},
      {"currentTickets", "currentTickets", &BaseProfile::currentTickets, nullptr},
      {"vip", "vip", nullptr, &BaseProfile::isVIP},
      {"NoAds", "NoAds", nullptr, &BaseProfile::isNoAds},
      {"inifiteRevive", "inifiteRevive", nullptr, &BaseProfile::isInifiteRevive},
      {"inifiteSpirite", "inifiteSpirite", nullptr, &BaseProfile::isInifiteSpirite},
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
  isNoAds = PlayerPrefs::GetInt("NoAds") != 0;
  LoadStoredList("strShopData", strShopData, shopDatas);
  LoadStoredList("strHellData", strHellData, hellDatas);
  if (!PlayerPrefs::HasKey("vibrateOn")) PlayerPrefs::SetInt("vibrateOn", 1);
  vibrateOn = PlayerPrefs::GetInt("vibrateOn", 1);

  rewardsGot = PlayerPrefs::GetInt("rewardsGot");
  firstTime = PlayerPrefs::GetString("firstTime");
  lastTime = PlayerPrefs::GetString("lastTime");
  loginDays = PlayerPrefs::GetInt("loginDays");
  rewardsTimes = PlayerPrefs::GetInt("rewardsTimes");
  lastrewards = PlayerPrefs::GetString("lastrewards");
  // Has to follow the reads of firstTime, lastTime and loginDays, which it uses and updates.
  UpdateLoginDays();

  currentSpirit = ReadCount("currentSpirit", 0);
  currentCoin = ReadCount("currentCoin", 0);
  currentDiamond = ReadCount("currentDiamond", 0);
  currentCrown = ReadCount("currentCrown", 0);
  currentReverseMoney = ReadCount("revivemoney", 0);
  isVIP = PlayerPrefs::GetInt("vip") != 0;
  isInifiteRevive = PlayerPrefs::GetInt("inifiteRevive") != 0;
  isInifiteSpirite = PlayerPrefs::GetInt("inifiteSpirite") != 0;
  currentLevel = ReadCount("currentLevel", 0);
  // A missing or negative ticket count becomes 3, while the other counts fall back to 0.
  currentTickets = ReadCount("currentTickets", 3);
  currentDepth = ReadCount("currentDepth", 0);
  // Fired once, after all the balances are loaded, so the hook does not see a mix of old and new
  // values.
  Notify(onCurrencyChanged);

  const int row = GameConfig::LevelRow(currentLevel);
  auto cell = [row](const char* column) {
    // A lookup hook, when set, takes the place of the packaged table for both columns.
    return levelTableInt ? levelTableInt(row, column) : GameConfig::basedata().getInt(row, column);
  };
  gametype = cell("type");
  currentColor = cell("color");
  Notify(onLevelLook);

  testedSkinStat = PlayerPrefs::GetInt("testedSkinStat");
  testSkinLevel = PlayerPrefs::GetInt("testSkinLevel");
}

// Counts dates on which the game was started, not starts or elapsed time. A second start on the
// same date leaves loginDays alone, and a start after a week's gap adds 1, not 7. The comparison
// is for a different date, not a later one.
void BaseProfile::UpdateLoginDays() {
  const profile_codec::Stamp now = profile_codec::StampOf(engine::Time::clock().LocalNow());
  const std::optional<profile_codec::Stamp> first = profile_codec::ParseStamp(firstTime);
  const std::optional<profile_codec::Stamp> last = profile_codec::ParseStamp(lastTime);
  if ((!first && !firstTime.empty()) || (!last && !lastTime.empty())) {
    Log::Warning("[Base] stored launch time unreadable (firstTime '" + firstTime + "', lastTime '" + lastTime +
                 "'); counting from today");
  }
  // One missing or unreadable stamp is enough to restart the count at 1 and to make now the first
  // launch, even if the other stamp is good.
  if (!first || !last) {
    loginDays = 1;
    PlayerPrefs::SetInt("loginDays", loginDays);
    firstTime = profile_codec::FormatStamp(now);
    PlayerPrefs::SetString("firstTime", firstTime);
  } else if (last->year != now.year || last->month != now.month || last->day != now.day) {
    loginDays = ClampedAdd(loginDays, 1);
    PlayerPrefs::SetInt("loginDays", loginDays);
  }
  lastTime = profile_codec::FormatStamp(now);
  PlayerPrefs::SetString("lastTime", lastTime);
  // Read back so that the field shows what the store holds, even when a write above was not
  // accepted.
  loginDays = PlayerPrefs::GetInt("loginDays");
}

void BaseProfile::LoadSkinData() {
  strSkin = PlayerPrefs::GetString("strSkin");
  currentSkin = PlayerPrefs::GetInt("currentSkin");
  // A string with fewer than 20 flags, an empty one included, gives way to the default, in which
  // only skin 0 is owned. The equipped skin goes back to 0 with it, since the old choice may no
  // longer be owned.
  if (strSkin.size() < kSlots) {
    strSkin = kDefaultSkins;
    currentSkin = 0;
  }
  if (currentSkin < 0 || currentSkin >= kSlots) {
    Log::Warning("[Base] stored currentSkin " + std::to_string(currentSkin) + " is no skin; skin 0 is used");
    currentSkin = 0;
  }
  // An invalid piece list leaves the pieces as they are in memory.
  if (std::optional<Slots> list = ReadList("strMaterial", &strMaterial)) {
    skinMaterial = *list;
  } else {
    strMaterial = profile_codec::kZeroList;
  }
}

// A negative value returns before any hook runs. Past that check onCurrencyChanged fires in every
// case, even for an unknown name or a refused write, so the return value, not the hook, tells
// whether something was stored.
bool BaseProfile::setPrefs(const std::string& name, int value) {
  if (value < 0) return false;
  bool stored = false;
  if (const CurrencySlot* slot = FindSlot(name)) {
    stored = PlayerPrefs::SetInt(slot->key, value);
    if (stored && slot->intField) *slot->intField = value;
    if (stored && slot->boolField) *slot->boolField = value != 0;
    // Comparing the field's address picks out the ticket row; its hook runs only after a
    // successful write, when currentTickets already holds the new value.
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
  // The string may be longer than 20 flags, so the slot range and the string length are both
  // checked before next[index] is written.
  if (!InSlots(index) || static_cast<size_t>(index) >= strSkin.size()) {
    Log::Warning("[Base] SetSkinData: index " + std::to_string(index) + " is outside 0-19; ignored");
  } else {
    std::string next = strSkin;
    next[index] = got ? '1' : '0';
    if (PlayerPrefs::SetString("strSkin", next)) strSkin = next;
  }
  // Runs even when the index was ignored or the write refused; listeners then find the flags
  // unchanged.
  Notify(onSkinDataChanged);
}

// Shows the model first and stores the choice only if that worked, so an id without a model is not
// saved as the equipped skin.
void BaseProfile::UISetSkin(int id) {
  // Without a model list (no scene) the 20 skin slots are the models.
  const bool shown = showSkinModel ? showSkinModel(id) : InSlots(id);
  if (!shown) {
    Log::Warning("[Base] UISetSkin: no skin model " + std::to_string(id) + "; ignored");
    return;
  }
  if (PlayerPrefs::SetInt("currentSkin", id)) currentSkin = id;
}

// Preview only: neither currentSkin nor the store changes.
void BaseProfile::UITestSkin(int id) {
  if (showSkinModel) showSkinModel(id);
}

// `count` is added to the entry, not put in its place: with 3 pieces held, a count of 2 stores 5.
void BaseProfile::setMaterialData(int skinid, int count) {
  StoreListEntry("strMaterial", "setMaterialData", strMaterial, skinMaterial, skinid, ClampedAdd, count);
}

void BaseProfile::setShopData(int itemid, int count) {
  StoreListEntry("strShopData", "setShopData", strShopData, shopDatas, itemid, ClampedAdd, count);
}

// Unlike the piece and shop lists, the update here ignores the old entry, so `rate` becomes the
// new value.
void BaseProfile::setHellData(int id, int rate) {
  StoreListEntry("strHellData", "setHellData", strHellData, hellDatas, id, [](int, int v) { return v; }, rate);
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
