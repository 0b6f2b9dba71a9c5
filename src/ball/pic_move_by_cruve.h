#pragma once
// A flying icon: from where it was made to `m_targetPos` along a curve of
// travelled fraction over time, growing at the end; it lives one second.

#include <functional>
#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

class PicMoveByCruve : public engine::Cloneable<PicMoveByCruve> {
 public:
  engine::Vector3 m_targetPos;
  // Travelled fraction at time t (0 to 1 over the flight); linear when unset.
  std::function<float(float)> m_picMoveCurve;
  engine::Vector3 m_DertaPos;
  engine::Vector3 m_ZeroPos;
  float _f_time = 0.0f;
  std::string revive = "revive", sprite = "sprite", ticket = "ticket";  // pictures
  std::string shown;  // the picture in use

  void init(int type);
  void Update() override;

 private:
  bool started_ = false;
};

