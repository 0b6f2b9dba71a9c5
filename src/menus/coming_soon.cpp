/*
 * Builds the ribbon as a tilted picture with a localized label and an animator. Each clip drives
 * the same three values, both scales and the Z angle, so a state leaves nothing over from the one
 * before. The controller rests in "idle"; once "comingSoon" is played, it runs on into the looping
 * "pulse".
 */
#include "menus/coming_soon.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/gradient.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "i18n/localized_text.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

void ScaleBoth(AnimationClip& clip, const AnimationCurve& curve) {
  clip.SetCurve("", AnimatedProperty::LocalScaleX, curve);
  clip.SetCurve("", AnimatedProperty::LocalScaleY, curve);
}

// Built on the first call and then shared by every badge, hence the pointer to const.
std::shared_ptr<const engine::AnimatorController> Controller() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("ComingSoon");
    auto idle = std::make_shared<AnimationClip>("idle", 0.1f);
    ScaleBoth(*idle, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    idle->SetCurve("", AnimatedProperty::LocalEulerZ, AnimationCurve::Constant(0.0f, 0.1f, kComingSoonTilt));
    c->AddState("idle", idle);

    // Pops from nothing past full size and back, swinging about its tilt.
    const float t = kComingSoonPopSeconds;
    // With t = 0.6 the scale is 0 at 0 s, 1.25 at 0.24 s, 0.92 at 0.42 s and 1 at 0.6 s, while the
    // tilt goes through -12, 18, 4 and 8 degrees.
    auto pop = std::make_shared<AnimationClip>("comingSoon", t);
    ScaleBoth(*pop, AnimationCurve::Smooth({{0.0f, 0.0f}, {t * 0.4f, 1.25f}, {t * 0.7f, 0.92f}, {t, 1.0f}}));
    pop->SetCurve("", AnimatedProperty::LocalEulerZ,
                  AnimationCurve::Smooth({{0.0f, kComingSoonTilt - 20.0f},
                                          {t * 0.4f, kComingSoonTilt + 10.0f},
                                          {t * 0.7f, kComingSoonTilt - 4.0f},
                                          {t, kComingSoonTilt}}));
    // The pop ends at scale 1 and the resting tilt, just where "pulse" begins, so the handover
    // shows no jump. Change the last keys of one together with the first keys of the other.
    c->AddState("comingSoon", pop).next = "pulse";

    // The first and last keys are equal, so the loop has no visible seam.
    auto pulse = std::make_shared<AnimationClip>("pulse", 1.2f, engine::WrapMode::Loop);
    ScaleBoth(*pulse, AnimationCurve::Smooth({{0.0f, 1.0f}, {0.6f, 1.06f}, {1.2f, 1.0f}}));
    pulse->SetCurve("", AnimatedProperty::LocalEulerZ, AnimationCurve::Constant(0.0f, 1.2f, kComingSoonTilt));
    c->AddState("pulse", pulse);
    c->SetDefaultState("idle");
    return c;
  }();
  return controller;
}

}  // namespace

engine::GameObject* BuildComingSoonBadge(engine::GameObject* parent, engine::Vector2 pos) {
  const engine::Vector2 size{250.0f, 84.0f};
  engine::GameObject* badge = Picture("skinsComingSoon", parent, size, pos, "", kNight)->gameObject();
  badge->transform()->SetLocalEulerAngles({0.0f, 0.0f, kComingSoonTilt});
  engine::GameObject* label = Label("Text", badge, {230.0f, 70.0f}, {}, "", 34, kGold)->gameObject();
  auto* text = label->AddComponent<ringfall::i18n::LocalizedText>();
  text->textID = "COMING_SOON";
  // Lets LocalizedText replace the kGold given above with a colour from `colorRange` when it is
  // enabled.
  text->randomColor = true;
  engine::Gradient warm;
  warm.SetKeys(
      {{{1.0f, 0.85f, 0.3f, 1.0f}, 0.0f}, {{1.0f, 0.55f, 0.3f, 1.0f}, 0.5f}, {{1.0f, 0.5f, 0.75f, 1.0f}, 1.0f}}, {});
  text->colorRange = warm;
  badge->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Controller());
  return badge;
}

}  // namespace ringfall::menus
