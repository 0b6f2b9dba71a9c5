#pragma once
// TowerController: one component on the turning tower's root (the scene
// object "Base" at the tower's axis). It reads the player profile
// (Profile), builds the level's tower from the level
// table or the hell table, places the level's pickups, dresses the layers
// for the level type and theme, and turns the tower under the player's drag.
//
// Its fields marked "scene" are set by the scene builder before Awake; the
// pools and pickups are template names. The ball, the menu and the camera
// are reached through hooks() (see round_hooks.h).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "platform/singleton_manager.h"
#include "tower/layer_library.h"
#include "tower/round_hooks.h"
#include "tower/theme_type.h"

class CSV;

namespace ringfall::profile {
class Profile;
}  // namespace ringfall::profile

namespace ringfall::tower {

class TowerController : public ringfall::platform::SingletonManager<TowerController> {
 public:
  TowerController();
  ~TowerController() override;

  // --- Level construction
  std::vector<engine::Ref<engine::GameObject>> platforms;         // [0] is the scene's first layer (scene)
  engine::Ref<engine::GameObject> firstPlatform;                  // scene
  engine::Ref<engine::GameObject> mainBranch;                     // parent of the pole segments (scene)
  std::string UnitGeom;                                           // pole segment template (scene)
  std::string finish;                                             // finish layer template (scene)
  std::vector<std::string> begin, easy, mid, hard, harder, hell;  // pattern pools (scene)
  std::string boost, flash, pumpin;                               // pickup templates (scene)
  engine::Ref<engine::GameObject> m_Beginer_RightLeft;            // swipe hint (scene)
  float currentYOffset = -15.0f;                                  // scene start value
  float constructAngle = 0.0f;
  std::array<int, 15> GradeCount{};
  const CSV* currentdata = nullptr;

  // --- Rotation input
  float currentAngle = 0.0f;        // degrees; the tower's local rotation is (0, currentAngle, 0)
  float currentAngleSpeed = 0.0f;   // degrees per second while coasting
  float startPosX = 0.0f;           // pointer x of the drag's previous frame
  std::vector<float> speedHistory;  // at most 4 samples, newest last
  // Degrees for a drag across the screen width (scene), before the player's
  // sensitivity setting. 270: a hand's deliberate 100 px drag on a 540 px
  // window turns 50 degrees (25 on a 1080 px one), short enough to stop on
  // a gap; a full-width swipe still turns three quarters of the tower.
  float rotateSpeed = 270.0f;
  float maxRotSpeed = 80.0f;    // pixels counted per frame at most (scene)
  float minSwipeDistX = 0.01f;  // sample threshold (fraction of the width); release threshold (pixels) (scene)

  // The frame-rate target the scene asks for; the desktop loop caps to it.
  static inline int targetFrameRate = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Starts a level: builds the tower and hands the ball its start kick.
  void StartGame();
  // Destroys every layer after the first one.
  void deletePlatforms();
  void CreateLevel();

  void UpdateInput();
  // Degrees a drag across the full screen width turns the tower: rotateSpeed
  // scaled by the player's sensitivity setting.
  float TurnPerWidth() const;
  // The tower turns back to its build orientation; `index` is not used.
  void Revive(int index);

  // --- Pickups and dressing
  void addStageBuff();
  void HidePlatformsObject(int index);
  void HidePlatformPer(ThemeType type, engine::GameObject& child);
  void HidePlatformsObjectOnStart(ThemeType type);
  void ThemeChangeFirstPlatform();
  // Theme plate materials on the segments of `layer` (nothing without a theme).
  static void ApplyThemeMaterials(engine::GameObject& layer);

  // --- Seams
  IRoundHooks& hooks() { return *hooks_; }
  // The profile the tower reads and writes: the game's own unless the scene
  // hands it another.
  ringfall::profile::Profile& profile() const { return *profile_; }
  void SetProfile(ringfall::profile::Profile& profile) { profile_ = &profile; }
  void SetHooks(std::unique_ptr<IRoundHooks> hooks);
  // The pole segments of the last build, top down.
  const std::vector<engine::Ref<engine::GameObject>>& poleSegments() const { return poleSegments_; }
  // The pool the layer at platforms[index] was drawn from; none for the
  // first and the finish layer, a stand-in for a template that could not be
  // built, and an index past the tower.
  std::optional<ringfall::tower::PoolId> LayerPool(size_t index) const {
    return index < layerPools_.size() ? layerPools_[index] : std::nullopt;
  }
  // Height of the pole's cut (the finish layer's height) of the last build.
  float poleClipHeight() const { return poleClipHeight_; }

 private:
  std::optional<ringfall::tower::PoolId> PoolFor(int degree) const;
  const std::vector<std::string>& Pool(ringfall::tower::PoolId id) const;
  engine::GameObject* PlaceLayer(const std::string& templateName, float angle,
                                 std::optional<ringfall::tower::PoolId> pool);
  void DressNewLayer(int k);
  void BuildAutomatic(const CSV& table, int row);
  void BuildManual(const std::vector<std::string>& entries, int row);
  void PlaceFinish();
  void BuildPole();
  void PlaceRowBoosts(int count);
  void PlacePickup(const std::string& templateName, int layerIndex, float angle);
  void PlacePickupAt(const std::string& templateName, int layerIndex, const engine::Vector3& position);
  void ApplyLevelLook();
  void RemoveChild(engine::GameObject& child);

  std::unique_ptr<IRoundHooks> hooks_;
  ringfall::profile::Profile* profile_;
  std::vector<std::optional<ringfall::tower::PoolId>> layerPools_;  // by platforms index; none: not a pool layer
  std::vector<engine::Ref<engine::GameObject>> poleSegments_;
  float poleClipHeight_ = 0.0f;
  float sceneYOffset_ = -15.0f;
  float sceneConstructAngle_ = 0.0f;
};

}  // namespace ringfall::tower
