#include "tower/tower_controller.h"

#include <utility>

#include "engine/scene/object.h"
#include "platform/vibration.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "tower/change_themes.h"

namespace ringfall::tower {

TowerController::TowerController()
    : hooks_(std::make_unique<LocalRoundHooks>()), profile_(&ringfall::profile::Current()) {}

TowerController::~TowerController() = default;

void TowerController::SetHooks(std::unique_ptr<IRoundHooks> hooks) {
  hooks_ = hooks ? std::move(hooks) : std::make_unique<LocalRoundHooks>();
}

void TowerController::Awake() {
  ringfall::platform::Vibration::Initialize();
  targetFrameRate = 60;
  speedHistory.clear();
  speedHistory.reserve(5);
  sceneYOffset_ = currentYOffset;
  sceneConstructAngle_ = constructAngle;
  // The profile load ends with the level look, which reaches this scene's
  // tower controller by lookup (the hook outlives the scene).
  profile().onLevelLook = [] {
    if (TowerController* base = TowerController::Instance()) base->ApplyLevelLook();
  };
  profile().ApplyResetOnce();
  profile().Load();
}

void TowerController::Start() {
  if (hooks_->go2Next()) {
    hooks_->ClearGo2Next();
    hooks_->SetCameraFollowing(true);
    hooks_->GamePlay();
    return;
  }
  ThemeChangeFirstPlatform();
  HidePlatformsObjectOnStart(ChangeThemes::chosenType());
}

void TowerController::ApplyLevelLook() {
  hooks_->ShowLevelLook(profile().levelType);
  if (platforms.empty() || !platforms[0]) return;
  engine::Transform* first = platforms[0]->transform();
  for (int i = 0; i < first->childCount(); ++i) {
    engine::GameObject* child = first->GetChild(i)->gameObject();
    if (child->CompareTag("candy") || child->CompareTag("zhizhu")) child->SetActive(false);
  }
}

void TowerController::StartGame() {
  deletePlatforms();
  // Every build starts from the scene's values, so a second start in one
  // scene builds a tower of the same shape instead of stacking below the last.
  currentYOffset = sceneYOffset_;
  constructAngle = sceneConstructAngle_;
  profile().Load();
  CreateLevel();
  hooks_->RequestStartUp();
  profile().forceCount = 0;
  profile().adShowCount = 0;
  namespace keys = ringfall::profile;
  for (const keys::IntKey& key : {keys::kFailCount, keys::kReviveCount, keys::kBoostCount, keys::kFlashCount,
                                  keys::kReviveUseCount, keys::kAdReviveUseCount}) {
    key.Set(0);
  }
  hooks_->MarkRoundStart();
}

void TowerController::deletePlatforms() {
  for (size_t i = 1; i < platforms.size(); ++i) engine::Object::Destroy(platforms[i].get());
  if (platforms.size() > 1) platforms.resize(1);
  if (layerPools_.size() > 1) layerPools_.resize(1);
}

}  // namespace ringfall::tower
