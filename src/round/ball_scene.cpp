/*
 * Assembles the ball's part of the scene in code: the effect and popup templates, the ball with
 * its physics, sounds and effect slots, the canvas with the round's screens, and the camera
 * controller. BuildBallScene drives it and registers the templates first, since the ball refers to
 * them by name. BuildScreens returns references to the screens, which the controller keeps in its
 * screens field. Clicks travel the other way through OnBall, which finds the controller at that
 * moment. The canvas must have its RoundHud before BuildScreens runs, because the start button is
 * handed to it there.
 */
#include "round/ball_scene.h"

#include <cmath>
#include <string>
#include <utility>

#include "ball/confetti.h"
#include "ball/flat_decal.h"
#include "ball/hide_on_animation_end.h"
#include "ball/icon_flight_along_curve.h"
#include "ball/main_camera.h"
#include "ball/pumpkin_reward_popups.h"
#include "ball/round_motion.h"
#include "ball/score_count_up.h"
#include "ball/score_popup_motion.h"
#include "ball/score_popups.h"
#include "engine/audio/audio_source.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "round/active_skin_effect.h"
#include "round/ball_controller.h"
#include "round/round_hud.h"

namespace ringfall::round {
namespace {

// Effect templates: one burst of particles, removed once it has played.
void RegisterEffect(const std::string& name, float seconds, int count, const engine::Color& color, float speed) {
  // The lambda captures by value because it runs later, when the template is instantiated; by then
  // the parameters of this call are gone.
  engine::Templates::Register(name, [=](engine::GameObject& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.duration = seconds;
    ps->main.loop = false;
    ps->main.startLifetime = seconds;
    ps->main.startSpeed = speed;
    ps->main.startSize = 0.6f;
    ps->main.startColor = color;
    // World space leaves emitted particles where they are even if the effect's object moves on.
    ps->main.simulationSpace = engine::SimulationSpace::World;
    // With no continuous emission, the burst at time zero is the only source of particles.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->shape.shape = engine::ShapeModule::Shape::Hemisphere;
    ps->shape.radius = 0.5f;
    // Matches the particle lifetime, so the object goes when its burst has faded: 0.4 seconds for
    // BallSplat, 1.5 for FinishEffect.
    root.AddComponent<AutoDestroy>()->duration = seconds;
  });
}

// A null parent gives an object at the root of the scene. The object is created active and
// switched off afterwards when asked.
engine::GameObject* Child(const char* name, engine::GameObject* parent, bool active = true) {
  engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  if (!active) go->SetActive(false);
  return go;
}

// Text is not a raycast target, so a label lying over a button does not swallow its clicks.
engine::GameObject* Label(const char* name, engine::GameObject* parent) {
  engine::GameObject* go = Child(name, parent);
  go->AddComponent<engine::Text>()->raycastTarget = false;
  return go;
}

// An outline and a shadow for the big score; a shadow alone (one extra
// draw, not five) for the smaller labels.
void Outline(engine::Text& text, float width, bool full = false) {
  // The shadow scales with the width in both cases, while the outline needs full. Width 5 with
  // full gives an outline of 5 and a shadow of 6; width 3.5 without it gives no outline and a
  // shadow of 4.2.
  text.outlineColor = {0.05f, 0.06f, 0.12f, 0.85f};
  text.outlineWidth = full ? width : 0.0f;
  text.shadowOffset = width * 1.2f;
}

// Like a label, a picture lets clicks through to what lies beneath it.
engine::GameObject* Picture(const char* name, engine::GameObject* parent, bool active = true) {
  engine::GameObject* go = Child(name, parent, active);
  go->AddComponent<engine::Image>()->raycastTarget = false;
  return go;
}

// The image keeps its raycast target on, unlike Picture, because it is the surface that receives
// the button's clicks.
template <class F>
engine::GameObject* ButtonObject(const char* name, engine::GameObject* parent, bool active, F onClick) {
  engine::GameObject* go = Child(name, parent, active);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
  return go;
}

// A call on the scene's ball controller, looked up at click time.
template <class F>
auto OnBall(F f) {
  // Only f is captured, not the controller, so no pointer can outlive the ball. A click while no
  // controller exists does nothing.
  return [f] {
    if (BallController* ball = BallController::Instance()) f(*ball);
  };
}

// Builds the screens under canvas and returns the references. Object names serve the hierarchy;
// the controller reaches the screens through the returned fields.
ringfall::round::RoundScreens BuildScreens(engine::GameObject* canvas) {
  ringfall::round::RoundScreens screens;
  // In-round header.
  screens.scoreText = Label("scoreText", canvas);
  screens.scoreNowText = Label("scoreNowText", canvas);
  screens.levelFrom = Label("levelFrom", canvas);
  screens.levelTo = Label("levelTo", canvas);
  screens.bestText = Label("best", canvas);
  screens.progressBar = Picture("progression", canvas);
  // The header reads on any pole and backdrop: outlined, with a shadow.
  for (engine::GameObject* label : {screens.scoreText.get(), screens.bestText.get(), screens.scoreNowText.get(),
                                    screens.levelFrom.get(), screens.levelTo.get()}) {
    // Only the main score gets the full outline; the other four labels make do with the shadow.
    const bool score = label == screens.scoreText.get();
    Outline(*label->GetComponent<engine::Text>(), score ? 5.0f : 3.5f, score);
  }

  engine::GameObject* popups = Child("ScorePopups", canvas);
  popups->AddComponent<ScorePopups>()->popupTemplate = "ScorePopup";
  screens.scorePopups = popups;
  engine::GameObject* rewards = Child("PumpkinPopups", canvas);
  auto* list = rewards->AddComponent<PumpkinRewardPopups>();
  list->popupTemplate = "PumpkinPopup";
  // These names are the keys for PumpkinRewardPopups::Add. PowerUps passes "boost", "flash",
  // "frank", "vampire" and "lihua", so renaming an entry here means changing the caller too.
  list->icons = {"boost", "flash", "spirit", "revivemoney", "frank", "lihua", "vampire"};
  screens.pumpkinPopups = rewards;

  // Game over.
  engine::GameObject* over = Child("restartMenu", canvas, false);
  screens.gameOver = over;
  // The restart and revive buttons start inactive inside a panel that is itself inactive. Showing
  // the panel is therefore not enough; each button has to be switched on as well.
  screens.restartButton = ButtonObject("restartBTN", over, false, OnBall([](BallController& b) { b.Restart(); }));
  screens.reviveButton = ButtonObject("restartADBTN", over, false, OnBall([](BallController& b) {
                                        if (b.menu) b.menu->ReviveFromOffer();
                                      }));
  screens.gameOverScore = Label("nowScore", over);
  screens.gameOverBest = Label("bestScore", over);
  screens.gameOverRecord = Label("newRecord", over);
  screens.gameOverProgressFill = Picture("ScoreProgressImg", over);
  screens.gameOverProgressText = Label("ScoreProgressText", over);
  // Parented to the canvas rather than to the game-over panel, so it is shown and hidden on its
  // own and does not take part in that panel's motion.
  screens.homeButton = ButtonObject("GoHomeButton", canvas, false, OnBall([](BallController& b) { b.GoHome(); }));

  // Finish screen.
  engine::GameObject* finish = Child("finishMenu", canvas, false);
  screens.finish = finish;
  screens.finishLevelText = Label("finishLevelText", finish);
  screens.finishStaminaText = Label("finishSpiritText", finish);
  screens.finishTimeText = Label("finishTimeText", finish);
  screens.finishSkinText = Label("finishSkinText", finish);
  screens.finishSkinIcon = Picture("finishSkinIcon", finish, false);
  // The bar and its fill are separate objects: hiding the bar hides the fill, while the fill can
  // change without touching the frame.
  engine::GameObject* bar = Child("finishSkinBar", finish, false);
  screens.finishSkinBar = bar;
  screens.finishSkinBarFill = Picture("finishSkinBarProcess", bar);
  screens.finishStaminaProgress = Child("FinishSpriteProgress", finish, false);
  screens.finishAdSlot = Child("ADRect", finish);
  // The round's score, counted up as the screen arrives.
  engine::GameObject* finishScore = Label("finishScoreText", finish);
  // Anchored at the centre of the screen, in a box 700 wide and 90 high, 275 units above the
  // middle.
  engine::RectTransform::Of(*finishScore)->Place({0.5f, 0.5f}, {700.0f, 90.0f}, {0.0f, 275.0f});
  if (auto* text = finishScore->GetComponent<engine::Text>()) {
    text->SetFontSize(56);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = {1.0f, 0.84f, 0.3f, 1.0f};
    Outline(*text, 3.5f);
  }
  finishScore->AddComponent<ScoreCountUp>();
  screens.finishScore = finishScore;
  ButtonObject("nextStageBTN", finish, true, OnBall([](BallController& b) { b.NextStage(); }));

  // Home screen start.
  // Shown by RoundHud while no round runs; scenes with the menu's home screen never show it.
  engine::GameObject* start = ButtonObject(
      "startBTN", canvas, false, OnBall([](BallController& b) {
        // The click counts only when a start callback is set and the round is still waiting, so a
        // late or repeated press cannot start a second round over a running one.
        if (b.startRound && !b.isGameStarted && BallController::roundState.state == BallController::PlayState::Waiting)
          b.startRound();
      }));
  // Needs the RoundHud to be on the canvas already; without one the button stays inactive and
  // nobody holds a reference to it.
  if (auto* hud = canvas->GetComponent<RoundHud>()) hud->startButton = start;

  // New skin popup.
  engine::GameObject* skin = Child("newSkinObj", canvas, false);
  screens.newSkin = skin;
  screens.newSkinIcon = Picture("newSkinIcon", skin);
  // Accepting and declining both go to the controller, and neither handler here closes the popup
  // itself.
  ButtonObject("skinAgreeBTN", skin, true, OnBall([](BallController& b) { b.OnNewSkinAccepted(); }));
  ButtonObject("skinCancelBTN", skin, true, OnBall([](BallController& b) { b.OnNewSkinDeclined(); }));

  // The round-end screens arrive: the game-over screen once the death has been seen.
  auto* overMotion = over->AddComponent<engine::PanelMotion>();
  // The delay holds the panel back for kDeathHoldSeconds, and only then does the fade of
  // kDeathScreenFadeSeconds run. The two add up to the time before the screen is fully there.
  overMotion->delay = ball::kDeathHoldSeconds;
  overMotion->duration = ball::kDeathScreenFadeSeconds;
  overMotion->fromScale = 0.8f;
  overMotion->openSound.clear();  // the death sound is the moment's sound
  auto* finishMotion = finish->AddComponent<engine::PanelMotion>();
  finishMotion->delay = ball::kFinishScreenDelaySeconds;
  finishMotion->openSound.clear();  // the finish sound plays with it
  // Left at its defaults, so unlike the two panels above it keeps whatever opening sound
  // PanelMotion comes with.
  skin->AddComponent<engine::PanelMotion>();
  return screens;
}

}  // namespace

// The strings registered here are the link to the rest of the code: BuildBallScene, the popup
// lists and the effect slots name templates by the same text, and a mismatch would not be caught
// by the compiler.
void RegisterBallTemplates() {
  // BallSplat is registered first, so its presence stands for the whole set and a second call
  // returns at once.
  if (engine::Templates::Has("BallSplat")) return;
  const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f}, gold{1.0f, 0.84f, 0.2f, 1.0f}, red{1.0f, 0.3f, 0.25f, 1.0f},
      blue{0.5f, 0.8f, 1.0f, 1.0f};
  RegisterEffect("BallSplat", 0.4f, 8, white, 6.0f);
  RegisterEffect("BallSplatLarge", 0.6f, 18, white, 10.0f);
  // A decal stays with its segment: a flat splat of paint, a blot with
  // droplets thrown around it (fixed, so a landing draws no random numbers;
  // the landing turns the whole splat).
  engine::Templates::Register("BallDecal", [](engine::GameObject& root) {
    // Both statics are created when the first decal is made and then shared, so each later decal
    // and its droplets reuse one mesh and one material.
    static const engine::MeshHandle disc = engine::SharedMesh::Create(engine::MeshBuilder::Cylinder(0.9f, 0.04f, 16),
                                                                      "decal");
    static const auto paint = engine::Material::Create("decal", engine::Color{0.95f, 0.95f, 0.95f, 1.0f});
    root.AddComponent<engine::MeshRenderer>(disc, paint);
    root.AddComponent<FlatDecal>();
    // Angle is in degrees; distance and size are in the blot's local units, size being the
    // droplet's radius. Against the blot's radius of 0.9, the droplet at 1.05 with size 0.38
    // reaches in to 0.67 and merges with it, while the one at 1.6 with size 0.14 starts at 1.46
    // and stands free.
    const struct {
      float angle, distance, size;
    } drops[] = {{20, 1.15f, 0.32f}, {85, 1.3f, 0.22f},   {140, 1.05f, 0.38f}, {200, 1.4f, 0.18f},
                 {255, 1.1f, 0.3f},  {310, 1.35f, 0.24f}, {350, 1.6f, 0.14f}};
    for (const auto& d : drops) {
      engine::GameObject* drop = engine::GameObject::Create("drop", root.transform());
      const float a = d.angle * 3.14159265f / 180.0f;
      // Polar to flat coordinates in the decal's own plane: 20 degrees at 1.15 lands at about x
      // 1.08, z 0.39. Height stays zero so the droplets lie level with the blot.
      drop->transform()->SetLocalPosition({d.distance * std::cos(a), 0.0f, d.distance * std::sin(a)});
      // The shared disc has radius 0.9, so dividing by it turns the wanted radius into a scale:
      // 0.32 / 0.9 is about 0.36. The vertical scale stays 1 to keep the paint's thickness.
      drop->transform()->SetLocalScale({d.size / 0.9f, 1.0f, d.size / 0.9f});
      drop->AddComponent<engine::MeshRenderer>(disc, paint);
    }
  });
  RegisterEffect("FinishEffect", 1.5f, 60, gold, 14.0f);
  RegisterEffect("BoomEffect", 0.8f, 30, blue, 16.0f);
  RegisterEffect("PassSplash", 0.5f, 12, white, 8.0f);
  const engine::Color sceneColors[] = {white, red, blue, gold, blue, gold};
  // The loop bound is tied to sceneColors, which has six entries for i from 0 to 5. Another effect
  // needs a colour there and a higher bound together.
  for (int i = 0; i <= 5; ++i) RegisterEffect("SceneEffect" + std::to_string(i), 0.8f, 16, sceneColors[i], 9.0f);
  // Three of each kind, numbered 0 to 2, matching the names BuildBallScene lists for the ball.
  for (int t = 0; t < 3; ++t) {
    RegisterEffect("EndSceneEffect" + std::to_string(t), 1.2f, 30, red, 12.0f);
    RegisterEffect("RandomSceneEffect" + std::to_string(t), 1.5f, 10, gold, 5.0f);
  }
  engine::Templates::Register("ScorePopup", [](engine::GameObject& root) {
    // Beside the ball, to its right, clear of the pole's centre line.
    engine::RectTransform::Of(root)->Place({0.5f, 0.5f}, {260.0f, 100.0f}, {190.0f, 40.0f});
    engine::Text* text = root.AddComponent<engine::Text>();
    text->SetFontSize(56);
    // Overflow in both directions lets a long or large text run past the 260 by 100 box instead of
    // being cut or wrapped.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->raycastTarget = false;
    Outline(*text, 3.0f);
    // The clip length and the motion's lifetime below are both 0.8 seconds. They belong together:
    // a shorter clip would hide the popup in mid-motion, a longer one would leave it standing
    // after the motion.
    root.AddComponent<HideOnAnimationEnd>()->clipLength = 0.8f;
    root.AddComponent<ScorePopupMotion>()->lifetime = 0.8f;
  });
  engine::Templates::Register("PumpkinPopup", [](engine::GameObject& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<HideOnAnimationEnd>()->clipLength = 1.0f;
  });
  engine::Templates::Register("FlyingIcon", [](engine::GameObject& root) {
    root.AddComponent<engine::Image>();
    // The flight has no target yet; PowerUps::FlyIcon sets one on the new icon and then launches
    // it.
    root.AddComponent<IconFlightAlongCurve>();
  });
}

BallScene BuildBallScene(std::shared_ptr<ITowerAccess> tower, const engine::Vector3& start,
                         engine::GameObject* cameraObject) {
  RegisterBallTemplates();
  engine::BuildScope build;  // Awake runs once the fields are set
  // Gravity is a global setting of the physics engine, so this applies to every body under
  // gravity, not just to the ball.
  engine::Physics::gravity = {0.0f, ball::kGravity, 0.0f};
  BallScene scene;

  engine::GameObject* wEffM = engine::GameObject::Create("wEffM");
  engine::GameObject* wEffS = engine::GameObject::Create("wEffS");
  engine::GameObject* wPlatforms = engine::GameObject::Create("wPlatforms");

  engine::GameObject* ballObject = engine::GameObject::Create("Ball");
  ballObject->SetTag("mc");
  ballObject->transform()->SetPosition(start);
  ballObject->transform()->SetLocalScale({ball::kBallScale, ball::kBallScale, ball::kBallScale});
  auto* rb = ballObject->AddComponent<engine::Rigidbody>();
  rb->SetMass(1.0f);
  // With X, Z and rotation frozen the ball can only move up and down; collisions cannot push it
  // sideways or make it spin.
  rb->SetConstraints(engine::kFreezePositionX | engine::kFreezePositionZ | engine::kFreezeRotation);
  auto material = std::make_shared<engine::PhysicMaterial>();
  material->name = "Ball";
  material->bounciness = 0.9f;
  // Maximum takes the larger bounciness of the two surfaces in contact, so a platform with a
  // bounciness of 0 still gives 0.9.
  material->bounceCombine = engine::PhysicMaterialCombine::Maximum;
  auto* sphere = ballObject->AddComponent<engine::SphereCollider>();
  // The radius is in local units and the ball's scale applies on top: 0.5 makes the collider's
  // diameter equal to kBallScale.
  sphere->SetRadius(0.5f);
  sphere->SetSharedMaterial(material);

  BallController* ball = ballObject->AddComponent<BallController>();
  // The collider and the motion code are given the same material object, so the motion code has at
  // hand the one the ball bounces with.
  ball->motion.material = material;
  // Moved into the controller, so the tower parameter is empty from here on and must not be used
  // further down.
  ball->tower = std::move(tower);
  ball->motion.startDrag = ball::kStartDrag;
  ball->motion.finalDrag = ball::kFinalDrag;
  ball->ballScale = ball::kBallScale;
  ball->sceneEffectLayer = wEffM;
  ball->ballEffectLayer = wEffS;
  ball->brokenPieceLayer = wPlatforms;
  ball->passSplashTemplate = "PassSplash";
  ball->smashedMaterial = engine::Material::Create("mcMat", engine::Color{0.25f, 0.25f, 0.25f, 1.0f});
  // The empty first entry keeps position and number in step: entry 3 is SceneEffect3. Callers such
  // as PowerUps choose scene effects by number, 1 for Boost up to 5 for a crown.
  ball->sceneEffectTemplates = {"", "SceneEffect1", "SceneEffect2", "SceneEffect3", "SceneEffect4", "SceneEffect5"};
  ball->endSceneEffectTemplates = {"EndSceneEffect0", "EndSceneEffect1", "EndSceneEffect2"};
  ball->randomSceneEffectTemplates = {"RandomSceneEffect0", "RandomSceneEffect1", "RandomSceneEffect2"};
  ball->flyingIconTemplate = "FlyingIcon";

  // Sounds and particle systems of the ball.
  // Each sound object carries its clip (a file of assets/Sounds).
  engine::GameObject* sounds = Child("Sounds", ballObject);
  // Pairs the address of a controller field with a clip name, so the loop below can fill all the
  // fields the same way. A new sound needs its field and one entry here.
  const std::pair<engine::Ref<engine::GameObject>*, const char*> clips[] = {
      {&ball->passSound, "pass"},       {&ball->splashSound, "splash"},
      {&ball->deathSound, "death"},     {&ball->coinSound, "coin"},
      {&ball->diamondSound, "diamond"}, {&ball->crownSound, "crown"},
      {&ball->winSound, "win"},         {&ball->glassBreakSound, "glass_break"},
      {&ball->breakSound, "break"},     {&ball->fireworksSound, "fireworks"},
      {&ball->chargeSound, "charge"},   {&ball->reviveSound, "revive"},
      {&ball->boostSound, "boost"},     {&ball->flashSound, "flash"},
      {&ball->finishSound, "finish"}};
  // The clip name doubles as the name of the child object that carries the audio source.
  for (const auto& [field, clip] : clips) {
    engine::GameObject* go = Child(clip, sounds);
    go->AddComponent<engine::AudioSource>(clip);
    *field = go;
  }
  ball->landingParticles = Child("psSplash", ballObject);
  // The glow and the flash start inactive because they are switched by activation: PowerUps::Flash
  // turns the flash particles on and FlashDone turns them off.
  ball->glowParticles = Child("psGlow", ballObject, false);
  ball->smashParticles = Child("extraSplash", ballObject);
  ball->flashParticles = Child("psFlash", ballObject, false);
  ball->batParticles = Child("wBatEffect", ballObject);
  ball->fireworksParticles = Child("wFireworks", ballObject);

  // Effect slots until a skin model is equipped (the skin models hand over
  // their own); the in-place ones start off.
  engine::GameObject* skin = Child("DefaultSkin", ballObject);
  auto* skinEffects = skin->AddComponent<ActiveSkinEffect>();
  // A slot holds either the name of a template to spawn or an object already in the hierarchy to
  // switch on and off. The index constants of BallController decide which effect is which.
  skinEffects->slots[BallController::kSplat].templateName = "BallSplat";
  skinEffects->slots[BallController::kBigSplat].templateName = "BallSplatLarge";
  skinEffects->slots[BallController::kChargingTrail].object = Child("littleChongCi", skin, false);
  skinEffects->slots[BallController::kChargedTrail].object = Child("bigChongCi", skin, false);
  skinEffects->slots[BallController::kDecal].templateName = "BallDecal";
  skinEffects->slots[BallController::kReviveShield].object = Child("ReviveEffect", skin, false);
  skinEffects->slots[BallController::kFinishEffect].templateName = "FinishEffect";
  skinEffects->slots[BallController::kGlassBurst].templateName = "BoomEffect";
  skinEffects->animator = Child("animator", skin);
  // assign copies the slots, so they must all be filled before this line; a later change to
  // skinEffects would not reach the ball.
  ball->skinEffectSlots.assign(skinEffects->slots.begin(), skinEffects->slots.end());
  ball->animator = skinEffects->animator;

  engine::GameObject* canvas = engine::GameObject::Create("BallCanvas");
  canvas->AddComponent<engine::Canvas>();
  // Has to be added before BuildScreens, which looks it up on the canvas to hand over the start
  // button.
  canvas->AddComponent<RoundHud>();
  ball->canvas = canvas;
  ball->screens = BuildScreens(canvas);
  ball->confetti = Confetti::Create()->gameObject();

  // Without a camera object this step is skipped and scene.camera stays null, so callers have to
  // check it. Camera and MainCamera components already present are reused rather than added twice.
  if (cameraObject) {
    if (!cameraObject->GetComponent<engine::Camera>()) cameraObject->AddComponent<engine::Camera>();
    auto* camera = cameraObject->GetComponent<MainCamera>();
    if (!camera) camera = cameraObject->AddComponent<MainCamera>();
    camera->ball = ballObject;
    camera->Yoffset = ball::kCameraYOffset;
    // Puts the camera at its offset from the ball's starting height right away, so the first frame
    // does not depend on the controller having moved it.
    cameraObject->transform()->SetPosition({0.0f, start.y + ball::kCameraYOffset, -50.0f});
    scene.camera = camera;
  }
  scene.ball = ball;
  scene.screens = canvas;
  // The build scope opened at the top lasts until this return, after the last field has been set.
  return scene;
}

}  // namespace ringfall::round
