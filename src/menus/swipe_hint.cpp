/*
 * Polls input every frame; the first touch or press of button 0 deactivates the object and stores
 * 0 for first play.
 */
#include "menus/swipe_hint.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "profile/stored_keys.h"

namespace ringfall::menus {

void SwipeHint::Update() {
  if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) OnClick();
}

void SwipeHint::OnClick() {
  gameObject()->SetActive(false);
  ringfall::profile::kFirstPlay.Set(0);
}

}  // namespace ringfall::menus
