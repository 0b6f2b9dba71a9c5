#pragma once
// The daily login reward: DailyLoginCheck grants it when the scene starts;
// the seven-day panel shows one DailyRewardCell cell per day, read from
// the seven-day table of DailyRewardTable.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "menus/gift_item.h"

namespace ringfall::menus {

class DailyRewardTable : public engine::Cloneable<DailyRewardTable> {
 public:
  std::string text = "Activity7day";
  static DailyRewardTable* Instance();
  // The reward list, loaded when empty.
  const std::vector<GiftItem>& Days();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<GiftItem> days_;
  static inline engine::Ref<DailyRewardTable> instance_;
};

class DailyLoginCheck : public engine::Cloneable<DailyLoginCheck> {
 public:
  bool granted = false;  // today's reward was granted by this scene start
  void Start() override;
};

// One day cell; its day is its parent object's name ("1" to "7").
class DailyRewardCell : public engine::Cloneable<DailyRewardCell> {
 public:
  static inline int targetDay = 0;
  static inline bool loopClaimable = false;

  void Start() override { init(); }
  void OnEnable() override;
  void init();
  void Redraw() { init(); }
  int day() const;
};

}  // namespace ringfall::menus
