/*
 * Polls touch and mouse input in Update and hands a hit to OnClick, which deactivates its own
 * object.
 */
#include "ui/swipe_hint.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "profile/stored_keys.h"

void RightLeftBeginerDone::Update() {
  if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) OnClick();
}

void RightLeftBeginerDone::OnClick() {
  gameObject()->SetActive(false);
  ringfall::profile::kFirstPlay.Set(0);
}
