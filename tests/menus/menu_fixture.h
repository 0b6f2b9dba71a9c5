#pragma once
// A game scene with the menu: a small test tower the test describes (ring
// layers of tagged segments), the ball and its screens, the camera and the
// whole menu, registered as a scene so level changes reload it for real. A
// 1080x1920 screen (one reference pixel per screen pixel), a manual clock at
// 2026-03-14 10:20:30, a fixed seed and a fresh in-memory store. Taps go
// through the input stage and the widgets' hit testing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ball/tower_access.h"
#include "engine/core/clock.h"
#include "engine/math/vector3.h"
#include "engine/scene/game_object.h"
#include "round/ball_controller.h"

namespace ringfall::menus {
class GiftCell;
class MenuRouter;
class SkinCell;
}  // namespace ringfall::menus

namespace menus_test {

enum class LayerKind { Gap, Solid, Deadly };

class MenuTower : public ITowerAccess {
 public:
  const std::vector<engine::Ref<engine::GameObject>>& platforms() const override { return layers; }
  void Revive(int index) override;
  engine::GameObject* root = nullptr;
  std::vector<engine::Ref<engine::GameObject>> layers;
};

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Layers of the next builds (the finish layer is appended); the hell
  // stages get `hellLayers`.
  std::vector<LayerKind> layers{LayerKind::Gap, LayerKind::Gap, LayerKind::Gap};
  std::vector<LayerKind> hellLayers{LayerKind::Gap, LayerKind::Gap, LayerKind::Deadly};

  // Loads the scene (the test scene, or `sceneName`) and runs its first frames.
  void Load();
  std::string sceneName = "MenuTest";
  void Frames(int n, double seconds = 1.0 / 60.0);
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 900);

  // The active object at `path` ("MenuCanvas/mainScence/shopButton"), or null.
  static engine::GameObject* Find(const std::string& path);
  static bool Visible(const std::string& path);
  // Taps the middle of `go` through the input stage when the pointer would
  // hit it (it is shown and not covered); false otherwise.
  // `at` is the point of its box to tap, as fractions from the lower left.
  bool Tap(engine::GameObject* go, engine::Vector2 at = {0.5f, 0.5f});
  bool Tap(const std::string& path, engine::Vector2 at = {0.5f, 0.5f}) { return Tap(Find(path), at); }
  // Scrolls the list that holds `go` so that `go` is in view.
  void ScrollIntoView(engine::GameObject* go);
  static std::string TextOf(const std::string& path);

  // The shown gift list's cell of bundle `nid`, the skin list's cell of skin `id`.
  static ringfall::menus::GiftCell* GiftCellOf(int nid);
  static ringfall::menus::SkinCell* SkinCellOf(int id);

  ringfall::menus::MenuRouter* menu() const;
  ringfall::round::BallController* ball() const { return ringfall::round::BallController::Instance(); }

  engine::ManualClock clock{1773483630};
  std::shared_ptr<MenuTower> tower;
  int builds = 0;
  int startGames = 0;
};

}  // namespace menus_test
