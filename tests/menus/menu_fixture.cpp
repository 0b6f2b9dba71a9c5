/*
 * Builds the world that the menu tests play in and drives it frame by frame. SetUp puts the
 * engine's global state to known values and registers a scene builder; Load runs that builder,
 * which makes the tower, the ball and the menu from the saved profile. Tests then tap, scroll and
 * read widgets by path, while Frames moves the manual clock and the engine on together. Engine,
 * profile, router links and round state are shared by the whole process, so TearDown resets them
 * for the next test.
 */
#include "menu_fixture.h"

#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_frame.h"
#include "i18n/language_localization_manager.h"
#include "menus/gift_shop.h"
#include "menus/menu_router.h"
#include "menus/menu_scene.h"
#include "menus/skin_list.h"
#include "profile/profile.h"
#include "round/ball_scene.h"
#include "scenes/game_scene.h"
#include "support/tower_meshes.h"

using ringfall::round::BallController;

namespace menus_test {
namespace {

constexpr float kGap = 15.0f;
constexpr const char* kScene = "MenuTest";

using ringfall::test_support::SectorMesh;

// A gap layer is an empty object: it keeps its place in the tower's list but has no mesh or
// collider. A solid one gets a full 360 degree segment, and the tag goes on that segment, not on
// the returned layer.
engine::GameObject* MakeLayer(engine::GameObject* root, const std::string& tag, bool solid, float y,
                              const std::string& name) {
  engine::GameObject* layer = engine::GameObject::Create(name, root->transform());
  layer->transform()->SetLocalPosition({0.0f, y, 0.0f});
  static auto plate = engine::Material::Create("plate");
  if (!solid) return layer;
  engine::GameObject* seg = engine::GameObject::Create("Segment", layer->transform());
  seg->SetTag(tag);
  const engine::MeshHandle mesh = SectorMesh(360.0f);
  seg->AddComponent<engine::MeshRenderer>(mesh, plate);
  seg->AddComponent<engine::MeshCollider>()->SetSharedMesh(engine::SharedMesh::ForCollider(mesh));
  return layer;
}

MenuSceneTest* current = nullptr;

}  // namespace

// Whichever index is passed, the whole tower turns back to its unrotated position; the layers stay
// as they are.
void MenuTower::Revive(int index) {
  (void)index;
  if (root) root->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void MenuSceneTest::SetUp() {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::Physics::Install();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(3);
  engine::Log::SetEchoEnabled(false);
  engine::Device::SetScreenSize(1080, 1920);
  engine::Device::SetSystemLanguage("English");
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  engine::EventSystem::InstallInputStage();
  engine::TextMeasurer::Install(nullptr);
  // A failure here leaves SetUp at once, before the scene is registered; GoogleTest then skips the
  // test body but still runs TearDown.
  ASSERT_TRUE(engine::PlayerPrefs::Open(""));
  engine::PlayerPrefs::DeleteAll();
  // The profile is a process-wide object, so emptying the store alone would leave the last test's
  // values in memory.
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  ringfall::menus::MenuRouter::links = {};
  current = this;

  // Runs on each load of the scene, so changes to layers or hellLayers take effect at the next
  // load. It captures the fixture, which is why TearDown clears the scenes before the fixture goes
  // away.
  engine::SceneManager::RegisterScene(kScene, [this] {
    ++builds;
    ringfall::profile::Current().ApplyResetOnce();
    // The profile must be loaded before the outline is chosen below, since hellStage decides
    // between the two layer lists.
    ringfall::profile::Current().Load();
    engine::BuildScope build;
    tower = std::make_shared<MenuTower>();
    tower->root = engine::GameObject::Create("Base");
    tower->root->transform()->SetPosition({0.0f, 0.0f, 4.0f});
    tower->root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    const std::vector<LayerKind>& outline = ringfall::profile::Current().hellStage > 0 ? hellLayers : layers;
    for (size_t i = 0; i < outline.size(); ++i) {
      // Layer i sits at -15 * i: the three default layers are at 0, -15 and -30, and the finish
      // follows at -45. Only the Deadly kind is tagged "Fail".
      tower->layers.emplace_back(MakeLayer(tower->root, outline[i] == LayerKind::Deadly ? "Fail" : "Untagged",
                                           outline[i] != LayerKind::Gap, -kGap * static_cast<float>(i),
                                           "Layer" + std::to_string(i)));
    }
    engine::GameObject* finish = MakeLayer(tower->root, "Finish", true, -kGap * static_cast<float>(outline.size()),
                                           "Finish");
    // MakeLayer tagged only the segment, so the layer object needs the tag set separately.
    finish->SetTag("Finish");
    tower->layers.emplace_back(finish);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    const ringfall::round::BallScene scene = ringfall::round::BuildBallScene(tower, {0.0f, 1.5f + 0.908f + 6.0f, -4.0f},
                                                                             camera);
    ringfall::menus::BuildMenuScene(*scene.ball, camera);
    // What the tower controller's StartGame does for the ball.
    ringfall::menus::MenuRouter::links.startGame = [this] {
      ++startGames;
      for (const char* key : {"ReviveCount", "ReviveUseCount", "ADReviveUseCount"}) engine::PlayerPrefs::SetInt(key, 0);
      BallController* b = BallController::Instance();
      if (!b) return;
      BallController::roundState.state = BallController::PlayState::Playing;
      b->isActive = true;
      b->motion.startKick = true;
      BallController::roundState.startTime = BallController::Now();
    };
    // The tower controller starts the next level at once after a win.
    if (BallController::roundState.goToNextLevel) {
      engine::Ref<BallController> ball(scene.ball);
      // The ball is passed as a parameter because the coroutine keeps its own copy of it; a
      // capture would die with the temporary lambda at the end of this statement. The flag stays
      // set during the one-frame wait and is cleared even if no menu exists.
      scene.ball->StartCoroutine([](engine::Ref<BallController> b) -> engine::Task {
        co_await engine::NextFrame{};
        BallController::roundState.goToNextLevel = false;
        if (ringfall::menus::MenuRouter* ui = ringfall::menus::MenuRouter::Instance()) ui->StartRound();
        (void)b;
      }(ball));
    }
  });
}

void MenuSceneTest::TearDown() {
  engine::Time::timeScale = 1.0f;
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  engine::SceneManager::ClearScenes();
  engine::Templates::Clear();
  ringfall::scenes::ResetGameSceneSteps();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
  ringfall::menus::MenuRouter::links = {};
  engine::PlayerPrefs::Close();
  engine::Device::SetScreenSize(540, 960);
  engine::Device::SetSystemLanguage("English");
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  // The clock is a member of the fixture, so the engine must let go of it before the fixture is
  // destroyed.
  engine::Time::SetClock(nullptr);
  engine::Log::SetEchoEnabled(true);
  current = nullptr;
}

void MenuSceneTest::Load() {
  // A failed load ends only this helper, not the calling test, which carries on without the two
  // frames.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(sceneName));
  Frames(2);
}

void MenuSceneTest::Frames(int n, double seconds) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the tick by the same amount, so wall time and frame time agree: 120
    // default frames make two seconds.
    clock.Advance(seconds);
    engine::Engine::Tick(static_cast<float>(seconds));
  }
}

// The condition is tested before each frame, so one that already holds costs no frames, and once
// more after the last. The default 900 frames are 15 seconds.
bool MenuSceneTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

engine::GameObject* MenuSceneTest::Find(const std::string& path) {
  engine::GameObject* go = engine::Scene::Find(path);
  return go && go->activeInHierarchy() ? go : nullptr;
}

bool MenuSceneTest::Visible(const std::string& path) { return Find(path) != nullptr; }

std::string MenuSceneTest::TextOf(const std::string& path) {
  // Looks the object up without the active check in Find. A missing object or label gives a text
  // that names the path, so a failed comparison shows what was sought.
  engine::GameObject* go = engine::Scene::Find(path);
  if (!go) return "<missing " + path + ">";
  if (auto* text = go->GetComponent<engine::Text>()) return text->text();
  if (engine::Transform* t = go->transform()->Find("Text")) {
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) return text->text();
  }
  return "<no text at " + path + ">";
}

ringfall::menus::MenuRouter* MenuSceneTest::menu() const { return ringfall::menus::MenuRouter::Instance(); }

// Null means either that no list was found or that the list has no such cell, so a test for
// absence should first make sure the page is open.
ringfall::menus::GiftCell* MenuSceneTest::GiftCellOf(int nid) {
  engine::GameObject* host = engine::Scene::Find("giftList");
  auto* list = host ? host->GetComponent<ringfall::menus::GiftList>() : nullptr;
  if (!list) return nullptr;
  for (ringfall::menus::GiftCell* cell : list->cells())
    if (cell->config.nID == nid) return cell;
  return nullptr;
}

ringfall::menus::SkinCell* MenuSceneTest::SkinCellOf(int id) {
  engine::GameObject* host = engine::Scene::Find("backgroundSkin");
  auto* list = host ? host->GetComponent<ringfall::menus::SkinList>() : nullptr;
  if (!list) return nullptr;
  for (ringfall::menus::SkinCell* cell : list->cells())
    if (cell->id == id) return cell;
  return nullptr;
}

bool MenuSceneTest::Tap(engine::GameObject* go, engine::Vector2 at) {
  if (!go || !go->activeInHierarchy()) return false;
  engine::UiNodeFrame frame;
  if (!engine::FrameOf(*go, frame)) return false;
  // Turns the fractions into a point of the widget's own box, then into screen space: with x -50
  // and width 100, a fraction of 0.25 gives -25.
  const engine::Vector2 point = frame.toScreen.Apply(
      {frame.rect.x + frame.rect.width * at.x, frame.rect.y + frame.rect.height * at.y});
  engine::Graphic* hit = engine::EventSystem::Raycast(point);
  bool ours = false;
  // The topmost graphic may be a label or icon inside the widget, so the hit counts if go is the
  // hit object or one of its ancestors. Anything else covers it, and no input is sent.
  for (engine::GameObject* o = hit ? hit->gameObject() : nullptr; o;
       o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
    if (o == go) ours = true;
  }
  if (!ours) return false;
  engine::Input::MouseDown(0, point);
  // Press and release fall in separate frames, so the input stage sees each one in its own tick.
  Frames(1);
  engine::Input::MouseUp(0, point);
  Frames(1);
  return true;
}

void MenuSceneTest::ScrollIntoView(engine::GameObject* go) {
  auto* scroll = go ? go->GetComponentInParent<engine::ScrollRect>() : nullptr;
  if (!scroll || !scroll->content) return;
  auto* cell = engine::RectTransform::Of(*go);
  const float cellY = cell->anchoredPosition().y;  // below the content's top
  const float view = engine::RectTransform::Of(*scroll->gameObject())->rect().height;
  // Moves the cell's anchor to the middle of the view: with cellY -1000 and a view of 1160, the
  // content goes up by 1000 - 580 = 420, leaving the cell 580 below the view's top.
  scroll->content->SetAnchoredPosition({0.0f, -cellY - view * 0.5f});
  Frames(1);
}

}  // namespace menus_test
