/*
 * Moves an icon in a straight line to its target, then enlarges and destroys it. m_targetPos must
 * be set before init, which stores the start and the offset that Update scales.
 */
#include "ball/pic_move_by_cruve.h"

#include "ball/fx.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

void PicMoveByCruve::init(int type) {
  m_ZeroPos = transform()->position();
  m_DertaPos = m_targetPos - m_ZeroPos;
  _f_time = 0.0f;
  shown = type == 3 ? ticket : type == 2 ? sprite : revive;
  ballfx::SetSprite(gameObject(), shown);
  started_ = true;
}

void PicMoveByCruve::Update() {
  if (!started_) return;
  _f_time += engine::Time::deltaTime;
  // Scaled time: t reaches 1 after about 0.87 s, when the growth starts, and 1.15 after one
  // second, when the object goes.
  const float t = _f_time * 1.15f;
  const float a = m_picMoveCurve ? m_picMoveCurve(t) : t;
  if (a >= 0.0f && a <= 1.0f) transform()->SetPosition(m_ZeroPos + m_DertaPos * a);
  if (t > 1.0f) transform()->SetLocalScale(transform()->localScale() * 1.1f);
  if (t > 1.15f) {
    started_ = false;
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
  }
}
