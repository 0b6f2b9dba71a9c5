/*
 * Pointer and code clicks share one gate, so neither fires while uninteractable.
 */
#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
