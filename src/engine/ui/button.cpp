/*
 * Detects a silent handler by comparing the count of started sounds before and after onClick; a
 * refused click stays silent.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio.h"

namespace engine {

bool Button::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEventData&) {
  const int before = Audio::soundsStarted();
  if (Click() && Audio::soundsStarted() == before && !pressSound.empty()) Audio::PlayEffect(pressSound);
}

}  // namespace engine
