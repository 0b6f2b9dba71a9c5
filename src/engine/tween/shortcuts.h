#pragma once
// Tweens of scene and interface values, named as game code knows them:
//   DOScale(transform, 1.2f, 0.3f)          scale (uniform or per axis)
//   DOMove / DOLocalMove (+X, Y, Z)           position, world or local
//   DORotate / DOLocalRotate                  Euler angles in degrees
//   DOFade / DOColor                          a graphic's alpha or colour
//   DOFade(canvasGroup, ...)                  a whole panel
//   DOFillAmount, DOAnchorPos, DOSizeDelta    images and layout boxes
//   DOValue(getter, setter, end, duration)    any float or Vector3
// Each returns the Tween to configure (tween.h). A null target gives an
// inactive tween and a warning.

#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

// Fast turns the short way round on each axis; FastBeyond360 turns by the
// full difference (so 0 -> 720 spins twice).
enum class RotateMode { Fast, FastBeyond360 };

Tween DOScale(Transform* t, const Vector3& end, float duration);
Tween DOScale(Transform* t, float end, float duration);
Tween DOScaleX(Transform* t, float end, float duration);
Tween DOScaleY(Transform* t, float end, float duration);
Tween DOMove(Transform* t, const Vector3& end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
Tween DORotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);

Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOColor(Graphic* g, const Color& end, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration);

// `target` (optional) ties the tween's life to an object.
Tween DOValue(std::function<float()> get, std::function<void(float)> set, float end, float duration,
              const Object* target = nullptr);
Tween DOValue(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end, float duration,
              const Object* target = nullptr);

}  // namespace engine
