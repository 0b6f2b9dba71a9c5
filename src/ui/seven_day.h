#pragma once
// The daily login reward: M_7dayShowCheck grants it when the scene starts;
// the seven-day panel shows one Acitivity7DayInit cell per day, read from
// the seven-day table of Activity7dayConfig.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/gift_item.h"

class Activity7dayConfig : public engine::Cloneable<Activity7dayConfig> {
 public:
  std::string text = "Activity7day";
  static Activity7dayConfig* Instance();
  // The reward list, loaded when empty.
  const std::vector<GiftItem>& Days();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<GiftItem> _7dayConfig;
  static inline engine::Ref<Activity7dayConfig> instance_;
};

class M_7dayShowCheck : public engine::Cloneable<M_7dayShowCheck> {
 public:
  bool granted = false;  // today's reward was granted by this scene start
  void Start() override;
};

// One day cell; its day is its parent object's name ("1" to "7").
class Acitivity7DayInit : public engine::Cloneable<Acitivity7DayInit> {
 public:
  static inline int targetDay = 0;
  static inline bool loopGet = false;

  void Start() override { init(); }
  void OnEnable() override;
  void init();
  void refreshUI() { init(); }
  int day() const;
};
