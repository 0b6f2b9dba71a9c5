/*
 * Keeps a queue of reward icons under this object: Add makes room, builds a hidden popup from the
 * template and appends it. Remove only takes a popup off the list; destroying it is left to the
 * caller.
 */
#include "ball/pumpkin_reward_popups.h"

#include <algorithm>

#include "ball/fx.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

int PumpkinRewardPopups::IconIndex(const std::string& spriteName) {
  if (spriteName == "boost") return 0;
  if (spriteName == "flash") return 1;
  if (spriteName == "spirit") return 2;
  if (spriteName == "revivemoney") return 3;
  if (spriteName == "frank") return 4;
  if (spriteName == "vampire") return 6;
  return 5;
}

void PumpkinRewardPopups::Add(const std::string& spriteName) {
  live.erase(std::remove_if(live.begin(), live.end(), [](const auto& r) { return !r; }), live.end());
  // Dead references are gone by now, so they don't use up a place. Room is made before the
  // template check, so the oldest popup goes even when no new one can be created.
  if (live.size() > 2) {
    if (engine::GameObject* oldest = live.front().get()) {
      oldest->SetActive(false);
      engine::Object::Destroy(oldest);
    }
    live.erase(live.begin());
  }
  if (popupTemplate.empty() || !engine::Templates::Has(popupTemplate)) return;
  engine::GameObject* popup = engine::Object::Instantiate(popupTemplate, transform());
  if (!popup) return;
  popup->SetActive(false);
  const size_t icon = static_cast<size_t>(IconIndex(spriteName));
  // An index past the end of icons gives an empty picture name instead of an out-of-range read.
  ballfx::SetSprite(popup, icon < icons.size() ? icons[icon] : std::string());
  live.emplace_back(popup);
}

void PumpkinRewardPopups::Remove(engine::GameObject* popup) {
  live.erase(std::remove_if(live.begin(), live.end(), [popup](const auto& r) { return !r || r.get() == popup; }),
             live.end());
}
