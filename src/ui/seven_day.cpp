/*
 * Grants the daily reward at scene start and draws the day cells of the seven-day panel.
 * Activity7dayConfig loads the reward table and offers it through a single instance; every cell
 * takes its day from its parent's name, passes the table, the profile's reward count and the local
 * time to ComputeDayCell, and copies the result into its child objects. The rules thus sit in
 * ComputeDayCell, while init only displays them.
 */
#include "ui/seven_day.h"

#include <string>

#include "data/base_profile.h"
#include "data/csv.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "ui/daily_login.h"
#include "ui/date_time_text.h"
#include "ui/widget_kit.h"
#include "ui/text_cat.h"
#include "profile/stored_keys.h"

namespace {

using engine::GameObject;

GameObject* Child(GameObject* go, std::string_view path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void Show(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

Activity7dayConfig* Activity7dayConfig::Instance() { return instance_.get(); }

void Activity7dayConfig::Awake() { instance_ = this; }

void Activity7dayConfig::OnDestroy() {
  // Clears the pointer only if it is still this object, so a late destruction does not drop a
  // newer instance.
  if (instance_.get() == this) instance_.reset();
}

void Activity7dayConfig::Start() { Days(); }

// Loads on first use, so a cell may ask before Start has run. After a failed load the list stays
// empty and the next call tries again.
const std::vector<GiftItem>& Activity7dayConfig::Days() {
  if (_7dayConfig.empty()) {
    CSV table;
    const auto bytes = engine::Resources::Load(text);
    if (!bytes || !table.loadDataPublic(*bytes)) {
      engine::Log::Error("[Daily] seven-day table \"" + text + "\" could not be loaded");
    } else {
      _7dayConfig = ui::ParseSevenDayTable(table);
    }
  }
  return _7dayConfig;
}

void M_7dayShowCheck::Start() { granted = ui::GrantDailyReward(ui::LocalNow()); }

// A parent named "3" gives day 3; no parent, or a name that is not a number, gives 0.
int Acitivity7DayInit::day() const {
  engine::Transform* parent = transform()->parent();
  if (!parent) return 0;
  const auto value = CSV::ParseInt(parent->gameObject()->name());
  return value ? *value : 0;
}

void Acitivity7DayInit::OnEnable() {
  if (hasAwoken()) init();
}

void Acitivity7DayInit::init() {
  const int d = day();
  // Static because table below is a reference and needs an empty list that outlives the
  // expression.
  static const std::vector<GiftItem> kNone;
  Activity7dayConfig* config = Activity7dayConfig::Instance();
  const std::vector<GiftItem>& table = config ? config->Days() : kNone;
  const ui::DayCell cell =
      ui::ComputeDayCell(d, BaseProfile::rewardsTimes, table, ringfall::profile::kSignLoopDate.Get(), ui::LocalNow());
  // A cell that is not to be drawn keeps whatever it showed before.
  if (!cell.drawn) return;
  GameObject* go = gameObject();
  ui::kit::SetLabel(Child(go, "count"), cell.countText);
  ui::kit::SetLabel(Child(go, "Text_has_get"), cell.dayText);
  ui::kit::SetLabel(Child(go, "HasNotGet/Text_has_not_get"), cell.dayText);
  Show(Child(go, "mengban"), cell.mask);
  Show(Child(go, "picHasGot"), cell.collected);
  Show(Child(go, "nice"), cell.today);
  ui::kit::SetLabel(Child(go, "stamina"), ui::Cat("x", cell.stamina));
  // The loop cell also controls the panel's shared button: white when the reward is ready, grey
  // otherwise. loopGet is only ever raised here, not lowered.
  if (cell.loopCell) {
    GameObject* button = Child(engine::Scene::Find("7day"), "C/button");
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (image) image->color = cell.loopReady ? engine::Color::white() : ui::kit::colors::kGrey;
    if (cell.loopReady) loopGet = true;
  }
  if (targetDay > 0) ui::kit::SetLabel(Child(engine::Scene::Find("7day"), "tili/text"), ui::Cat("X", cell.stamina));
}
