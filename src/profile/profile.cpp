/*
 * Keeps the player's progress in memory and in the preferences store. Load and LoadSkins fill the
 * fields from the stored keys, repairing unusable values on the way. Later changes to balances,
 * lists and skins go to the store first and reach memory only when the store accepts them. Named
 * balances pass through one table and Set, while the 20-entry lists share StoreListEntry. Hooks
 * tell the interface about changes and can stand in for the config tables.
 */
#include "profile/profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "profile/stored_keys.h"

namespace ringfall::profile {
namespace {

using engine::Log;
using engine::PlayerPrefs;

int ClampedAdd(int a, int b) {
  // The sum is taken in 64 bits because int overflow is undefined; INT_MAX plus 1 stays INT_MAX.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

bool InSlots(int index) { return index >= 0 && index < Profile::kSlots; }

void Notify(const std::function<void()>& hook) {
  // Calling an empty std::function throws, so an unset hook is skipped.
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
std::optional<Profile::Slots> ReadList(const StringKey& key, std::string* text) {
  *text = key.Get();
  std::optional<Profile::Slots> list = profile_codec::ParseNumberList(*text);
  // Empty text also fails to parse but counts as nothing stored, so it gives no warning.
  if (!list && !text->empty()) {
    Log::Warning("[Base] stored " + std::string(key.name()) + " is not a list of 20 integers; the zero list is used");
  }
  return list;
}

// The shop and hell lists: an invalid stored list is replaced by the stored
// zero list.
void LoadStoredList(const StringKey& key, std::string& text, Profile::Slots& slots) {
  // ReadList overwrites text even when parsing fails, so the fallback below has to reset text,
  // slots and key together.
  if (std::optional<Profile::Slots> list = ReadList(key, &text)) {
    slots = *list;
    return;
  }
  text = profile_codec::kZeroList;
  slots.fill(0);
  key.Set(text);
}

// Changes one entry and stores the rebuilt list; memory follows the store.
void StoreListEntry(const StringKey& key, const char* op, std::string& text, Profile::Slots& slots, int index,
                    int (*update)(int old, int arg), int arg) {
  if (!InSlots(index)) {
    Log::Warning(std::string("[Base] ") + op + ": index " + std::to_string(index) + " is outside 0-19; ignored");
    return;
  }
  // The change is made on a copy, so a refused write leaves both the slots and their text as they
  // were. With ClampedAdd, an entry of 2 and an argument of 5 store 7.
  Profile::Slots next = slots;
  next[index] = update(next[index], arg);
  const std::string nextText = profile_codec::FormatNumberList(next);
  if (!key.Set(nextText)) return;
  slots = next;
  text = nextText;
}

// Each row sets one of the two member pointers and leaves the other null; callers test them to
// tell a balance from a flag.
struct CurrencySlot {
  const char* name;
  const IntKey& key;
  int Profile::*intField;
  bool Profile::*boolField;
};

const CurrencySlot* FindSlot(const std::string& name) {
  // Names must match exactly, so stamina is reached only as "spirit". The table is static because
  // callers keep using the returned pointer.
  static const CurrencySlot slots[] = {
      {"coin", kCoins, &Profile::coins, nullptr},
      {"diamond", kDiamonds, &Profile::diamonds, nullptr},
      {"crown", kCrowns, &Profile::crowns, nullptr},
      {"spirit", kStamina, &Profile::stamina, nullptr},
      {"revivemoney", kReviveMoney, &Profile::reviveMoney, nullptr},
      {"currentTickets", kHellTickets, &Profile::hellTickets, nullptr},
      {"vip", kVip, nullptr, &Profile::vip},
      {"NoAds", kNoAds, nullptr, &Profile::noAds},
      {"inifiteRevive", kInfiniteRevive, nullptr, &Profile::infiniteRevive},
      {"inifiteSpirite", kInfiniteStamina, nullptr, &Profile::infiniteStamina},
  };
  for (const CurrencySlot& slot : slots) {
    if (name == slot.name) return &slot;
  }
  return nullptr;
}

}  // namespace

void Profile::ApplyResetOnce() {
  // This clears the store but not the fields, so it must run before Load for the fields to pick up
  // the defaults. A second request on the same profile does nothing until RestoreDefaults clears
  // the applied mark.
  if (!resetRequested || resetApplied_) return;
  resetApplied_ = true;
  resetRequested = false;
  Log::Warning("[Base] reset: every preferences key deleted");
  PlayerPrefs::DeleteAll();
}

void Profile::Load() {
  noAds = kNoAds.Get() != 0;
  LoadStoredList(kShopPurchases, shopPurchasesText, shopPurchases);
  LoadStoredList(kHellRecords, hellRecordsText, hellRecords);
  if (!kVibrateOn.Has()) kVibrateOn.Set(1);
  vibrateOn = kVibrateOn.Get();

  rewardsGot = kRewardsGot.Get();
  firstLaunch = kFirstLaunch.Get();
  lastLaunch = kLastLaunch.Get();
  loginDays = kLoginDays.Get();
  rewardDays = kRewardDays.Get();
  lastReward = kLastReward.Get();
  // Needs the launch stamps and day count read just above.
  UpdateLoginDays();

  stamina = ReadCount(kStamina);
  coins = ReadCount(kCoins);
  diamonds = ReadCount(kDiamonds);
  crowns = ReadCount(kCrowns);
  reviveMoney = ReadCount(kReviveMoney);
  vip = kVip.Get() != 0;
  infiniteRevive = kInfiniteRevive.Get() != 0;
  infiniteStamina = kInfiniteStamina.Get() != 0;
  level = ReadCount(kCurrentLevel);
  hellTickets = ReadCount(kHellTickets);
  depth = ReadCount(kCurrentDepth);
  // Raised once, after the balances are loaded, so a listener does not see a half-filled profile.
  Notify(onCurrencyChanged);

  // Depends on the level read above. The hook levelTableInt, when set, replaces the config table
  // for both cells.
  const int row = GameConfig::LevelRow(level);
  auto cell = [this, row](const char* column) {
    return levelTableInt ? levelTableInt(row, column) : GameConfig::basedata().getInt(row, column);
  };
  levelType = cell("type");
  levelColor = cell("color");
  Notify(onLevelLook);

  testedSkinState = kTestedSkinState.Get();
  testedSkinLevel = kTestedSkinLevel.Get();
}

void Profile::UpdateLoginDays() {
  const profile_codec::Stamp now = profile_codec::StampOf(engine::Time::clock().LocalNow());
  const std::optional<profile_codec::Stamp> first = profile_codec::ParseStamp(firstLaunch);
  const std::optional<profile_codec::Stamp> last = profile_codec::ParseStamp(lastLaunch);
  if ((!first && !firstLaunch.empty()) || (!last && !lastLaunch.empty())) {
    Log::Warning("[Base] stored launch time unreadable (firstTime '" + firstLaunch + "', lastTime '" + lastLaunch +
                 "'); counting from today");
  }
  // One missing or unreadable stamp is enough to start the count over at 1, with today as the
  // first launch.
  if (!first || !last) {
    loginDays = 1;
    kLoginDays.Set(loginDays);
    firstLaunch = profile_codec::FormatStamp(now);
    kFirstLaunch.Set(firstLaunch);
  } else if (last->year != now.year || last->month != now.month || last->day != now.day) {
    loginDays = ClampedAdd(loginDays, 1);
    kLoginDays.Set(loginDays);
  }
  lastLaunch = profile_codec::FormatStamp(now);
  kLastLaunch.Set(lastLaunch);
  // Reading the key back makes memory show what the store really holds, even if a write above did
  // not succeed.
  loginDays = kLoginDays.Get();
}

void Profile::LoadSkins() {
  ownedSkins = kOwnedSkins.Get();
  skin = kCurrentSkin.Get();
  // HasSkin and SetSkinOwned index this string by skin, so one shorter than the slot count is
  // replaced whole. The equipped skin goes back to 0 with it, and only memory changes here.
  if (ownedSkins.size() < kSlots) {
    ownedSkins = kDefaultSkins;
    skin = 0;
  }
  if (skin < 0 || skin >= kSlots) {
    Log::Warning("[Base] stored currentSkin " + std::to_string(skin) + " is no skin; skin 0 is used");
    skin = 0;
  }
  // An invalid piece list leaves the pieces as they are in memory.
  if (std::optional<Slots> list = ReadList(kSkinPieces, &skinPiecesText)) {
    skinPieces = *list;
  } else {
    skinPiecesText = profile_codec::kZeroList;
  }
}

bool Profile::Set(const std::string& name, int value) {
  // Negative values are refused before anything is stored or any hook is raised. Spend and the Add
  // methods rely on this to keep balances from going below 0.
  if (value < 0) return false;
  bool stored = false;
  if (const CurrencySlot* slot = FindSlot(name)) {
    stored = slot->key.Set(value);
    if (stored && slot->intField) this->*slot->intField = value;
    // Flags keep the raw number in the store and only its truth in memory: 5 is stored as 5 and
    // read as true.
    if (stored && slot->boolField) this->*slot->boolField = value != 0;
    if (stored && slot->intField == &Profile::hellTickets && onHellTicketsChanged) onHellTicketsChanged(value);
  } else {
    Log::Warning("[Base] setPrefs: unknown name '" + name + "'");
  }
  // Raised even when the name was unknown or the write failed, unlike the ticket hook, which needs
  // a successful write.
  Notify(onCurrencyChanged);
  return stored;
}

bool Profile::Spend(const std::string& name, int amount) {
  const CurrencySlot* slot = FindSlot(name);
  // Flags such as "vip" have no int field and are refused here, which also makes the dereferences
  // below valid.
  RF_FAIL_COND_V_MSG(!slot || !slot->intField, false, "[Base] Spend: '" + name + "' is no currency");
  // A negative amount would add: a balance of 30 less -20 is 50.
  RF_FAIL_COND_V_MSG(amount < 0, false, "[Base] Spend: negative amount for '" + name + "'");
  // A balance too small for the amount is left untouched; there is no partial payment.
  if (this->*slot->intField < amount) return false;
  return Set(name, this->*slot->intField - amount);
}

int Profile::StaminaMax() { return staminaMaxProvider ? staminaMaxProvider() : GameConfig::Var(GameConfig::SpiritMax); }

bool Profile::AddStamina(int count, bool bMaxLimit) {
  int next = ClampedAdd(stamina, count);
  if (bMaxLimit) {
    // Never above the cap, and a balance already above it is not lowered.
    const int64_t max = StaminaMax();
    // With a cap of 10, stamina 8 plus 5 gives min(13, 10 + 0) = 10. Stamina 15 plus 3 gives
    // min(18, 10 + 5) = 15, so the surplus is kept but does not grow.
    const int64_t excess = std::max<int64_t>(stamina - max, 0);
    next = static_cast<int>(std::min<int64_t>(next, max + excess));
  }
  return Set("spirit", next);
}

// A negative count lowers the balance, but a result below 0 is refused by Set and changes nothing.
bool Profile::AddReviveMoney(int count) { return Set("revivemoney", ClampedAdd(reviveMoney, count)); }

bool Profile::AddHellTickets(int count) { return Set("currentTickets", ClampedAdd(hellTickets, count)); }

bool Profile::HasSkin(int index) {
  // The bound is the string's real length, so asking before the skins are loaded cannot read past
  // its end.
  return index >= 0 && static_cast<size_t>(index) < ownedSkins.size() && ownedSkins[index] == '1';
}

void Profile::SetSkinOwned(int index, bool got) {
  if (!InSlots(index) || static_cast<size_t>(index) >= ownedSkins.size()) {
    Log::Warning("[Base] SetSkinData: index " + std::to_string(index) + " is outside 0-19; ignored");
  } else {
    std::string next = ownedSkins;
    next[index] = got ? '1' : '0';
    if (kOwnedSkins.Set(next)) ownedSkins = next;
  }
  // Raised even when the index was ignored or the write failed.
  Notify(onSkinDataChanged);
}

void Profile::EquipSkin(int id) {
  // Without a model list (no scene) the 20 skin slots are the models.
  const bool shown = showSkinModel ? showSkinModel(id) : InSlots(id);
  if (!shown) {
    Log::Warning("[Base] UISetSkin: no skin model " + std::to_string(id) + "; ignored");
    return;
  }
  if (kCurrentSkin.Set(id)) skin = id;
}

void Profile::ShowSkin(int id) {
  // Unlike EquipSkin, this leaves the equipped skin and its key alone.
  if (showSkinModel) showSkinModel(id);
}

void Profile::AddSkinPieces(int skinid, int count) {
  StoreListEntry(kSkinPieces, "setMaterialData", skinPiecesText, skinPieces, skinid, ClampedAdd, count);
}

void Profile::AddShopPurchases(int itemid, int count) {
  StoreListEntry(kShopPurchases, "setShopData", shopPurchasesText, shopPurchases, itemid, ClampedAdd, count);
}

void Profile::SetHellRecord(int id, int rate) {
  // The update ignores the old value, so a lower rate also replaces a higher one.
  StoreListEntry(
      kHellRecords, "setHellData", hellRecordsText, hellRecords, id, [](int, int v) { return v; }, rate);
}

int Profile::HellRecord(int id) { return InSlots(id) ? hellRecords[id] : 0; }

void Profile::RestoreDefaults() {
  // Resets memory only; the preferences store is not touched. The hooks are dropped too, so their
  // owners must attach them again afterwards.
  level = depth = coins = diamonds = crowns = 0;
  stamina = reviveMoney = hellTickets = skin = 0;
  ownedSkins = kDefaultSkins;
  skinPiecesText = shopPurchasesText = hellRecordsText = profile_codec::kZeroList;
  skinPieces.fill(0);
  shopPurchases.fill(0);
  hellRecords.fill(0);
  vip = noAds = infiniteRevive = infiniteStamina = false;
  vibrateOn = 1;
  loginDays = rewardsGot = rewardDays = testedSkinState = testedSkinLevel = 0;
  firstLaunch.clear();
  lastLaunch.clear();
  lastReward.clear();
  hellStage = levelType = levelColor = forceCount = adShowCount = crazyState = 0;
  towerAngle = 0.0f;
  resetRequested = false;
  resetApplied_ = false;
  onCurrencyChanged = nullptr;
  onHellTicketsChanged = nullptr;
  onLevelLook = nullptr;
  onSkinDataChanged = nullptr;
  showSkinModel = nullptr;
  staminaMaxProvider = nullptr;
  levelTableInt = nullptr;
}

Profile& Current() {
  // Made on the first call and shared by all callers, so a change through one reference is seen
  // through the others.
  static Profile profile;
  return profile;
}

}  // namespace ringfall::profile
