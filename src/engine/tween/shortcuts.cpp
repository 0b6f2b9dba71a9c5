/*
 * Builds tweens for transforms, graphics and layout boxes by pairing a getter with a setter for
 * one value. A call checks its target through Missing, then hands the pair, the end value and the
 * duration to MakeValueTween or, for rotations, a ValuePlugin to MakeTween. The start value is
 * captured when the tween starts, not when the shortcut is called. The lambdas hold raw pointers,
 * so the target is also passed separately, which lets the tween end when that object is gone.
 */
#include "engine/tween/shortcuts.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_plugin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// True when the caller has to give up. It then returns a default Tween, which names no live tween,
// so chained calls such as SetEase do nothing.
bool Missing(const void* target, const char* what) {
  if (target) return false;
  Log::Warning(LogTag{"engine.tween.no_target"}, std::string(what) + ": no target; the tween does nothing");
  return true;
}

// Tweens one component: axis 0 is x, 1 is y, anything else z. `name` is the public shortcut's
// name, used in the warning.
Tween Axis(Transform* t, float end, float duration, int axis, bool local, const char* name) {
  if (Missing(t, name)) return {};
  return MakeValueTween<float>(
      t,
      [t, axis, local] {
        const Vector3 p = local ? t->localPosition() : t->position();
        return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
      },
      [t, axis, local](const float& v) {
        // Reads the vector afresh for each write and replaces one component, so DOMoveX and
        // DOMoveY can run on the same transform without undoing each other.
        Vector3 p = local ? t->localPosition() : t->position();
        (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
        if (local) {
          t->SetLocalPosition(p);
        } else {
          t->SetPosition(p);
        }
      },
      end, duration);
}

// Axis 0 is x and any other value y; z is written back as it was read.
Tween ScaleAxis(Transform* t, float end, float duration, int axis, const char* name) {
  if (Missing(t, name)) return {};
  return MakeValueTween<float>(
      t, [t, axis] { return axis == 0 ? t->localScale().x : t->localScale().y; },
      [t, axis](const float& v) {
        Vector3 s = t->localScale();
        (axis == 0 ? s.x : s.y) = v;
        t->SetLocalScale(s);
      },
      end, duration);
}

// Builds the plugin itself instead of calling MakeValueTween, because Fast needs the adjust hook.
Tween Rotation(Transform* t, const Vector3& end, float duration, RotateMode mode, bool local, const char* name) {
  if (Missing(t, name)) return {};
  auto plugin = std::make_unique<ValuePlugin<Vector3>>(
      t, [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
      [t, local](const Vector3& e) {
        if (local) {
          t->SetLocalEulerAngles(e);
        } else {
          t->SetEulerAngles(e);
        }
      },
      end);
  if (mode == RotateMode::Fast) {
    // Replaces the end by the start plus the shortest signed turn on each axis. From 350 to 10 the
    // delta is 20, so the end becomes 370 and the tween turns 20 degrees forward, not 340 back.
    // With FastBeyond360 the end stays as given.
    plugin->adjust = [](const Vector3& start, Vector3& to) {
      to = {start.x + Mathf::DeltaAngle(start.x, to.x), start.y + Mathf::DeltaAngle(start.y, to.y),
            start.z + Mathf::DeltaAngle(start.z, to.z)};
    };
  }
  return MakeTween(std::move(plugin), duration);
}

}  // namespace

Tween DOScale(Transform* t, const Vector3& end, float duration) {
  if (Missing(t, "DOScale")) return {};
  return MakeValueTween<Vector3>(
      t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration);
}
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
Tween DOScaleX(Transform* t, float end, float duration) { return ScaleAxis(t, end, duration, 0, "DOScaleX"); }
Tween DOScaleY(Transform* t, float end, float duration) { return ScaleAxis(t, end, duration, 1, "DOScaleY"); }

// Writes all three components, so an axis tween on the same transform would compete with it.
Tween DOMove(Transform* t, const Vector3& end, float duration) {
  if (Missing(t, "DOMove")) return {};
  return MakeValueTween<Vector3>(
      t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, duration);
}
Tween DOMoveX(Transform* t, float end, float duration) { return Axis(t, end, duration, 0, false, "DOMoveX"); }
Tween DOMoveY(Transform* t, float end, float duration) { return Axis(t, end, duration, 1, false, "DOMoveY"); }
Tween DOMoveZ(Transform* t, float end, float duration) { return Axis(t, end, duration, 2, false, "DOMoveZ"); }

Tween DOLocalMove(Transform* t, const Vector3& end, float duration) {
  if (Missing(t, "DOLocalMove")) return {};
  return MakeValueTween<Vector3>(
      t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, end, duration);
}
Tween DOLocalMoveX(Transform* t, float end, float duration) { return Axis(t, end, duration, 0, true, "DOLocalMoveX"); }
Tween DOLocalMoveY(Transform* t, float end, float duration) { return Axis(t, end, duration, 1, true, "DOLocalMoveY"); }
Tween DOLocalMoveZ(Transform* t, float end, float duration) { return Axis(t, end, duration, 2, true, "DOLocalMoveZ"); }

Tween DORotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotation(t, endEuler, duration, mode, false, "DORotate");
}
Tween DOLocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotation(t, endEuler, duration, mode, true, "DOLocalRotate");
}

// Writes the alpha alone, so code that sets r, g or b meanwhile keeps its effect.
Tween DOFade(Graphic* g, float endAlpha, float duration) {
  if (Missing(g, "DOFade")) return {};
  return MakeValueTween<float>(
      g, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, endAlpha, duration);
}

// Sets alpha along with the colour, so a DOFade on the same graphic would compete with it.
Tween DOColor(Graphic* g, const Color& end, float duration) {
  if (Missing(g, "DOColor")) return {};
  return MakeValueTween<Color>(
      g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration);
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
  if (Missing(group, "DOFade")) return {};
  return MakeValueTween<float>(
      group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, endAlpha, duration);
}

// The end is held to 0..1, so 1.5 fills to 1. Values on the way are not clamped here: an
// overshooting ease can hand SetFillAmount more than 1.
Tween DOFillAmount(Image* image, float end, float duration) {
  if (Missing(image, "DOFillAmount")) return {};
  return MakeValueTween<float>(
      image, [image] { return image->fillAmount(); }, [image](const float& v) { image->SetFillAmount(v); },
      Mathf::Clamp01(end), duration);
}

Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
  if (Missing(rt, "DOAnchorPos")) return {};
  return MakeValueTween<Vector2>(
      rt, [rt] { return rt->anchoredPosition(); }, [rt](const Vector2& p) { rt->SetAnchoredPosition(p); }, end,
      duration);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
  if (Missing(rt, "DOSizeDelta")) return {};
  return MakeValueTween<Vector2>(
      rt, [rt] { return rt->sizeDelta; }, [rt](const Vector2& s) { rt->sizeDelta = s; }, end, duration);
}

// The tween keeps both functions, so whatever they refer to must outlive it; passing a target ties
// the tween to that object. An empty function is refused here, because calling it later would
// throw std::bad_function_call.
Tween DOValue(std::function<float()> get, std::function<void(float)> set, float end, float duration,
              const Object* target) {
  if (!get || !set) {
    Log::Warning("DOValue: a getter and a setter are needed; the tween does nothing");
    return {};
  }
  return MakeValueTween<float>(
      target, std::move(get), [set = std::move(set)](const float& v) { set(v); }, end, duration);
}

Tween DOValue(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end, float duration,
              const Object* target) {
  if (!get || !set) {
    Log::Warning("DOValue: a getter and a setter are needed; the tween does nothing");
    return {};
  }
  // This setter already takes a const reference, so it needs no wrapper as the float one does.
  return MakeValueTween<Vector3>(target, std::move(get), std::move(set), end, duration);
}

}  // namespace engine
