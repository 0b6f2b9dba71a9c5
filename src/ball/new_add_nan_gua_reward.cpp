/*
 * Adds a reward icon for a name, making room by destroying the oldest live popup, and lets
 * finished popups be taken off the list.
 */
#include "ball/new_add_nan_gua_reward.h"

#include <algorithm>

#include "ball/fx.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

int NewAddNanGuaReward::IconIndex(const std::string& spriteName) {
  if (spriteName == "boost") return 0;
  if (spriteName == "flash") return 1;
  if (spriteName == "spirit") return 2;
  if (spriteName == "revivemoney") return 3;
  if (spriteName == "frank") return 4;
  if (spriteName == "vampire") return 6;
  return 5;
}

void NewAddNanGuaReward::Add(const std::string& spriteName) {
  // Null references go first, so the size test below counts live popups only. With three live, the
  // oldest is destroyed and two remain before the new one comes.
  _List.erase(std::remove_if(_List.begin(), _List.end(), [](const auto& r) { return !r; }), _List.end());
  if (_List.size() > 2) {
    if (engine::GameObject* oldest = _List.front().get()) {
      oldest->SetActive(false);
      engine::Object::Destroy(oldest);
    }
    _List.erase(_List.begin());
  }
  if (popupTemplate.empty() || !engine::Templates::Has(popupTemplate)) return;
  engine::GameObject* popup = engine::Object::Instantiate(popupTemplate, transform());
  if (!popup) return;
  popup->SetActive(false);
  const size_t icon = static_cast<size_t>(IconIndex(spriteName));
  // A sprite list too short for the index gives an empty name instead of a read past its end.
  ballfx::SetSprite(popup, icon < m_SpriteList.size() ? m_SpriteList[icon] : std::string());
  _List.emplace_back(popup);
}

// Forgets the popup and any dead references without destroying anything.
void NewAddNanGuaReward::Remove(engine::GameObject* popup) {
  _List.erase(
      std::remove_if(_List.begin(), _List.end(), [popup](const auto& r) { return !r || r.get() == popup; }),
      _List.end());
}
