#include "ball/score_popups.h"

#include <algorithm>

#include "ball/fx.h"
#include "ball/score_popup_motion.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace {

// Drops popups that are already gone, then the oldest while more than `keep` live.
void Trim(std::vector<engine::Ref<engine::GameObject>>& list, size_t keep) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
  while (list.size() > keep) {
    if (engine::GameObject* oldest = list.front().get()) {
      oldest->SetActive(false);
      engine::Object::Destroy(oldest);
    }
    list.erase(list.begin());
  }
}

}  // namespace

void ScorePopups::Add(int points) {
  Trim(live, 2);
  if (popupTemplate.empty() || !engine::Templates::Has(popupTemplate)) return;
  engine::GameObject* popup = engine::Object::Instantiate(popupTemplate, transform());
  if (!popup) return;
  ballfx::SetText(popup, std::to_string(points).insert(0, 1, '+'));
  // The live ones move up a line: popups stack, never cover each other.
  for (const auto& older : live) {
    if (auto* motion = older ? older->GetComponent<ScorePopupMotion>() : nullptr) motion->PushUp(1);
  }
  live.emplace_back(popup);
}

void ScorePopups::Remove(engine::GameObject* popup) {
  live.erase(std::remove_if(live.begin(), live.end(), [popup](const auto& r) { return !r || r.get() == popup; }),
             live.end());
}
