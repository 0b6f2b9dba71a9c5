/*
 * Connects the daily-reward rules to the scene. DailyLoginCheck makes the grant in Start,
 * DailyRewardTable holds the parsed seven-day table, and each DailyRewardCell fills its widgets in
 * init from a computed DayCell. The cells take the day count from the live profile, so the grant
 * must come before init for the new day to show.
 */
#include "menus/daily_rewards.h"

#include <string>

#include "data/csv.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "menus/daily_login.h"
#include "menus/date_time_text.h"
#include "menus/menu_router.h"
#include "menus/text_cat.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

namespace {

using engine::GameObject;

// A null object or a path without a match gives null, which Show ignores, so a cell may lack some
// of its marks.
GameObject* Child(GameObject* go, std::string_view path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void Show(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

DailyRewardTable* DailyRewardTable::Instance() { return instance_.get(); }

void DailyRewardTable::Awake() { instance_ = this; }

void DailyRewardTable::OnDestroy() {
  // Leaves the pointer alone when a later Awake has already set another instance.
  if (instance_.get() == this) instance_.reset();
}

void DailyRewardTable::Start() { Days(); }

const std::vector<GiftItem>& DailyRewardTable::Days() {
  // Loaded on first use, by Start or by a cell, whichever comes first. A failed load leaves the
  // list empty, so the next call tries and logs again.
  if (days_.empty()) {
    CSV table;
    const auto bytes = engine::Resources::Load(text);
    if (!bytes || !table.loadDataPublic(*bytes)) {
      engine::Log::Error("[Daily] seven-day table \"" + text + "\" could not be loaded");
    } else {
      days_ = ringfall::menus::ParseSevenDayTable(table);
    }
  }
  return days_;
}

void DailyLoginCheck::Start() { granted = ringfall::menus::GrantDailyReward(ringfall::menus::LocalNow()); }

// The day is the name of the parent object: "3" gives 3. Without a parent, or with a name ParseInt
// rejects, it is 0, which ComputeDayCell leaves undrawn.
int DailyRewardCell::day() const {
  engine::Transform* parent = transform()->parent();
  if (!parent) return 0;
  const auto value = CSV::ParseInt(parent->gameObject()->name());
  return value ? *value : 0;
}

void DailyRewardCell::OnEnable() {
  if (hasAwoken()) init();
}

void DailyRewardCell::init() {
  const int d = day();
  static const std::vector<GiftItem> kNone;
  DailyRewardTable* config = DailyRewardTable::Instance();
  // Refers to the list itself without a copy; kNone is static and stands in while there is no
  // table instance.
  const std::vector<GiftItem>& table = config ? config->Days() : kNone;
  const ringfall::menus::DayCell cell = ringfall::menus::ComputeDayCell(d, ringfall::profile::Current().rewardDays,
                                                                        table, ringfall::profile::kSignLoopDate.Get(),
                                                                        ringfall::menus::LocalNow());
  if (!cell.drawn) return;
  GameObject* go = gameObject();
  // The panel's own widgets, while it is up.
  MenuRouter* menu = MenuRouter::Instance();
  // Null unless the panel is up; its claim button and stamina text are then left as they are.
  DailyRewardsPanel* panel = menu ? OnStage(menu->panels.dailyRewards) : nullptr;
  ringfall::menus::SetLabel(Child(go, "count"), cell.countText);
  ringfall::menus::SetLabel(Child(go, "Text_has_get"), cell.dayText);
  ringfall::menus::SetLabel(Child(go, "HasNotGet/Text_has_not_get"), cell.dayText);
  Show(Child(go, "mengban"), cell.mask);
  Show(Child(go, "picHasGot"), cell.collected);
  Show(Child(go, "nice"), cell.today);
  ringfall::menus::SetLabel(Child(go, "stamina"), ringfall::menus::Cat("x", cell.stamina));
  if (cell.loopCell) {
    GameObject* button = panel ? panel->claimButton.get() : nullptr;
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    // White shows that the repeating reward is open today, grey that it is not.
    if (image) image->color = cell.loopReady ? engine::Color::white() : ringfall::menus::kGrey;
    if (cell.loopReady) loopClaimable = true;
  }
  if (targetDay > 0 && panel) SetLabel(panel->staminaText.get(), Cat("X", cell.stamina));
}

}  // namespace ringfall::menus
