#pragma once
// The shop's "more skins coming soon" ribbon. It rests in its "idle" state;
// the state "comingSoon" (MenuRouter.OpenShopGifts plays it) pops the ribbon in with
// a wobble and settles into a slow pulse. Its label takes a random warm
// colour each time the shop is shown.

#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace ringfall::menus {

inline constexpr const char* kComingSoonState = "Base Layer.comingSoon";
// Seconds of the pop-in before the pulse.
inline constexpr float kComingSoonPopSeconds = 0.6f;
// The ribbon's resting tilt, degrees.
inline constexpr float kComingSoonTilt = 8.0f;

engine::GameObject* BuildComingSoonBadge(engine::GameObject* parent, engine::Vector2 pos);

}  // namespace ringfall::menus
