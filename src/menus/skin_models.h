#pragma once
// The ball's 20 skin models, built from the skin looks: a coloured sphere
// with its pattern, dash trails in the trail colour and a revive shield,
// each model carrying its effect slots (ringfall::round::ActiveSkinEffect). They sit under
// the object "SkinsList" on the ball, beside SkinsListInfo.

namespace ringfall::round {
class BallController;
}  // namespace ringfall::round

namespace engine {
class GameObject;
}

namespace ringfall::menus {

// Builds "SkinsList" under the ball (idempotent for one ball).
engine::GameObject* BuildSkinModels(ringfall::round::BallController& ball);

}  // namespace ringfall::menus
