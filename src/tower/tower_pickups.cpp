// TowerController: pickups the level earns (row boosts are placed by the build).

#include <algorithm>
#include <string>

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/object.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "tower/pickup_placement.h"
#include "tower/tower_controller.h"

namespace ringfall::tower {

namespace {

// More pumpkins than a level ever offers; a larger count is a damaged table.
constexpr int kMaxPumpkins = 50;

}  // namespace

// The pickup becomes a child of its layer; an index out of range or an empty slot places nothing.
void TowerController::PlacePickupAt(const std::string& templateName, int layerIndex, const engine::Vector3& position) {
  if (layerIndex < 0 || layerIndex >= static_cast<int>(platforms.size())) return;
  engine::GameObject* layer = platforms[static_cast<size_t>(layerIndex)].get();
  if (!layer) return;
  engine::Object::Instantiate(templateName, position, engine::Quaternion::identity(), layer->transform());
}

void TowerController::PlacePickup(const std::string& templateName, int layerIndex, float angle) {
  if (layerIndex < 0 || layerIndex >= static_cast<int>(platforms.size())) return;
  engine::GameObject* layer = platforms[static_cast<size_t>(layerIndex)].get();
  // Checked here as well as in PlacePickupAt, because the layer's height is read before that call.
  if (!layer) return;
  // The position is worked out from the ball's x and z and the layer's own height, so only the
  // angle is left to the caller.
  const engine::Vector3 ball = hooks_->ballPosition();
  PlacePickupAt(templateName, layerIndex,
                ringfall::tower::PickupPosition(angle, layer->transform()->position().y, ball.x, ball.z));
}

// Three independent steps: a boost from level 4, a flash from level 48 and pumpkins on every fifth
// level. The level counts from zero, as DescribeTower prints it plus one.
void TowerController::addStageBuff() {
  const int n = static_cast<int>(platforms.size());
  const int level = profile().level;
  // Six entries make indices 0 to 5 valid, which the fixed boost below relies on.
  if (n < 6) return;

  if (level >= 4 && level <= 8) {
    // Early boosts sit at a fixed depth that grows with the level: level 4 uses layer 1, level 8
    // uses layer 5.
    const int j = level - 3;
    if (engine::GameObject* layer = platforms[static_cast<size_t>(j)].get()) {
      const engine::Vector3 ball = hooks_->ballPosition();
      PlacePickupAt(boost, j, ringfall::tower::FrontBoostPosition(layer->transform()->position().y, ball.x, ball.z));
    }
  } else if (level >= 9) {
    // A tower too short for the deep range yields no range, and the boost is skipped with a log
    // line.
    if (const auto range = ringfall::tower::DeepPickupRange(n)) {
      const int j = ringfall::tower::DrawLayer(*range);
      PlacePickup(boost, j, ringfall::tower::DrawAngle());
    } else {
      engine::Log::Info("[Base] a tower of " + std::to_string(n) + " entries is too short for the level boost");
    }
  }

  // Not an else branch: from level 48 on a tower can get both the boost and the flash, each with
  // its own draw.
  if (level >= 48) {
    if (const auto range = ringfall::tower::DeepPickupRange(n)) {
      const int j = ringfall::tower::DrawLayer(*range);
      PlacePickup(flash, j, ringfall::tower::DrawAngle());
    } else {
      engine::Log::Info("[Base] a tower of " + std::to_string(n) + " entries is too short for the level flash");
    }
  }

  // True for levels 4, 9, 14 and so on, until the profile has both skin 6 and skin 7.
  if ((level + 1) % 5 == 0 && (!profile().HasSkin(6) || !profile().HasSkin(7))) {
    // Only the pumpkins still lacking are offered: a configured 20 with 15 stored gives 5. Zero or
    // a negative result places none, as the loop below never runs.
    int count = GameConfig::Var(GameConfig::PumpinBoxCount) - ringfall::profile::kPumpkinCount.Get();
    if (count > kMaxPumpkins) {
      engine::Log::Warning("[Base] " + std::to_string(count) + " pumpkins asked for; " + std::to_string(kMaxPumpkins) +
                           " are placed");
      count = kMaxPumpkins;
    }
    const auto range = ringfall::tower::PumpkinRange(n);
    // Each pumpkin draws its own layer and angle, so several may share a layer; an empty range
    // ends the loop at once.
    for (int i = 0; i < count && range; ++i) {
      const int j = ringfall::tower::DrawLayer(*range);
      PlacePickup(pumpin, j, ringfall::tower::DrawAngle());
    }
  }
}

}  // namespace ringfall::tower
