#pragma once
// A flying icon: from where it was made to `target` along a curve of
// travelled fraction over time, growing at the end; it lives one second.

#include <functional>
#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

class IconFlightAlongCurve : public engine::Cloneable<IconFlightAlongCurve> {
 public:
  engine::Vector3 target;
  // Travelled fraction at time t (0 to 1 over the flight); linear when unset.
  std::function<float(float)> travelCurve;
  engine::Vector3 offset;
  engine::Vector3 start;
  float elapsed = 0.0f;
  std::string revivePicture = "revive", staminaPicture = "sprite", ticketPicture = "ticket";
  std::string shown;  // the picture in use

  void Launch(int type);
  void Update() override;

 private:
  bool started_ = false;
};
