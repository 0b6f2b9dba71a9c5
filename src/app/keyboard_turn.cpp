#include "app/keyboard_turn.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/ui/event_system.h"

namespace ringfall::app {

void KeyboardTurn::SetKey(int direction, bool down) {
  if (direction < 0) left_ = down;
  if (direction > 0) right_ = down;
}

void KeyboardTurn::Release() {
  left_ = right_ = false;
  if (finger_.pressed()) finger_.Release();
}

void KeyboardTurn::Step(float dt) {
  const int dir = direction();
  if (dir == 0) {
    if (finger_.pressed()) finger_.Release();
    return;
  }
  const float width = static_cast<float>(std::max(1, engine::Device::screenWidth()));
  const float height = static_cast<float>(std::max(1, engine::Device::screenHeight()));
  if (!finger_.pressed()) {
    // A free spot: the lower middle of the screen, else higher up.
    for (float y : {0.2f, 0.35f, 0.5f, 0.65f}) {
      const engine::Vector2 at{width * 0.5f, height * y};
      if (!engine::EventSystem::Raycast(at)) {
        finger_.Press(at);
        break;
      }
    }
    return;  // the press sets the drag's start; the turn comes with the moves
  }
  const float step = std::min(kWidthsPerSecond * std::clamp(dt, 0.0f, 0.1f), 0.0095f) * width;
  engine::Vector2 at = finger_.position();
  // Back to the middle when the finger nears an edge, so a long hold keeps turning.
  if ((dir > 0 && at.x + step > width * 0.95f) || (dir < 0 && at.x - step < width * 0.05f)) {
    finger_.Release();
    return;
  }
  at.x += step * static_cast<float>(dir);
  finger_.MoveTo(at);
}

}  // namespace ringfall::app
