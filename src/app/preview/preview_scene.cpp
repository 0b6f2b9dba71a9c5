/*
 * Shows a PreviewTower on screen: the tower holds the simulation, and the controller turns its
 * state into scene objects, sounds, particles and interface values. Awake creates what lives as
 * long as the scene, such as meshes, materials, camera and ball. Each Update advances the tower
 * unless paused, rebuilds the layer objects when the tower's generation has changed, and then
 * copies positions and angles over. LateUpdate hands particles, fog and ambient light to the
 * shared context and refreshes the interface. The rebuild must come before the sync, which indexes
 * the objects by the tower's current layers.
 */
#include "app/preview/preview_scene.h"

#include <algorithm>
#include <cmath>

#include "app/window/app_events.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"

namespace ringfall::app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using namespace preview;

constexpr float kCameraPitch = 26.0f;

// Scales the colour channels only; alpha stays as it was.
Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The material is shared, not copied per object, so changing its colour later recolours every
// object that uses it.
GameObject* MakeRenderer(const char* name, engine::Transform* parent, const engine::MeshHandle& mesh,
                         const std::shared_ptr<engine::Material>& material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshRenderer>(mesh, material);
  return go;
}

// Position on a layer at `degrees` from its +z, radius r.
Vector3 OnRing(float degrees, float r, float y) {
  // 0 degrees gives (0, y, r) and 90 degrees gives (r, y, 0).
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {std::sin(a) * r, y, std::cos(a) * r};
}

}  // namespace

void RegisterPreviewScene(PreviewContext& context) {
  // The lambda keeps a reference, so the context must outlive every load of this scene.
  engine::SceneManager::RegisterScene(kPreviewSceneName, [&context] {
    GameObject* root = GameObject::Create("Preview");
    root->AddComponent<PreviewController>(context);
  });
}

PreviewController::PreviewController(PreviewContext& context)
    : context_(context), tower_(context.seed, context.lookIndex) {}

// The handlers added here capture `this` and must be removed in OnDestroy, or they would call into
// a dead controller.
void PreviewController::Awake() {
  backHandle_ = AppEvents::AddBackHandler([this] { paused_ = !paused_; });
  focusHandle_ = AppEvents::AddFocusHandler([this](bool foreground) {
    // Only losing the focus acts; coming back leaves the preview paused until the player resumes.
    if (!foreground) paused_ = true;
  });

  // The engine's sector angles start at +x; the preview counts from +z.
  engine::SectorSpec sector;
  sector.innerRadius = kInner;
  sector.outerRadius = kOuter;
  sector.thickness = kThickness;
  sector.startAngle = -90.0f;
  sector.span = kSegmentDegrees;
  sector.segmentsPerDegree = 0.2f;
  segmentMesh_ = engine::SharedMesh::Create(engine::MeshBuilder::AnnularSector(sector), "preview segment");
  // The spec is reused with only the span changed, so the finish ring has the same radii and
  // thickness as the segments.
  sector.span = 360.0f;
  finishMesh_ = engine::SharedMesh::Create(engine::MeshBuilder::AnnularSector(sector), "preview finish");
  // Built with height 1, so SyncObjects can set the pole's length through its y scale.
  poleMesh_ = engine::SharedMesh::Create(engine::MeshBuilder::Cylinder(kPoleRadius, 1.0f, 40), "preview pole");
  ballMesh_ = engine::SharedMesh::Create(engine::MeshBuilder::Sphere(kBallRadius, 32, 20), "preview ball");
  splatMesh_ = engine::SharedMesh::Create(engine::MeshBuilder::Quad(1.0f, 1.0f), "preview splat");

  safe_ = engine::Material::Create("safe");
  deadly_ = engine::Material::Create("deadly");
  finish_ = engine::Material::Create("finish");
  pole_ = engine::Material::Create("pole");
  ball_ = engine::Material::Create("ball");
  splat_ = engine::Material::Create("splat");
  splat_->textureName = "disc";
  splat_->renderQueue = engine::kQueueTransparent;

  camera_ = GameObject::Create("Main Camera");
  camera_->SetTag("MainCamera");
  auto* cam = camera_->AddComponent<engine::Camera>();
  cam->fieldOfView = 55.0f;
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 400.0f;
  cam->clearFlags = engine::CameraClear::Gradient;
  camera_->transform()->SetRotation(Quaternion::Euler(kCameraPitch, 0, 0));

  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<engine::Light>();
  // Shines down and away from the camera, a little from the left.
  light->transform()->SetRotation(Quaternion::Euler(68.0f, 30.0f, 0.0f));

  sound_ = gameObject()->AddComponent<engine::AudioSource>();
  // Serves both the pause and the resume button, so it toggles instead of setting a value.
  hud_.Build([this] {
    paused_ = !paused_;
    sound_->PlayOneShot("click");
  });

  towerRoot_ = GameObject::Create("Tower");
  // The pole hangs under the tower root and turns with it; the ball has no parent, so the tower's
  // turning leaves it in place.
  poleObject_ = MakeRenderer("Pole", towerRoot_->transform(), poleMesh_, pole_);
  ballObject_ = MakeRenderer("Ball", nullptr, ballMesh_, ball_);
}

void PreviewController::OnDestroy() {
  AppEvents::Remove(backHandle_);
  AppEvents::Remove(focusHandle_);
}

// Replaces the objects of the previous tower with those of the current one and recolours the
// shared materials, which also updates the pole and ball made in Awake.
void PreviewController::BuildObjects() {
  // Deferred destroys apply before this frame renders.
  for (GameObject* go : layerObjects_) engine::Object::Destroy(go);
  for (GameObject* go : splatObjects_) engine::Object::Destroy(go);
  layerObjects_.clear();
  segments_.clear();
  splatObjects_.clear();
  // One slot per layer, empty until that layer starts to break.
  breaking_.assign(tower_.layers().size(), nullptr);

  const PreviewLook& look = tower_.look();
  safe_->color = look.safe;
  // The material outlives a change of look, so the queue is set both ways: back to geometry when
  // the new look is not glass.
  safe_->renderQueue = look.glass ? engine::kQueueTransparent : engine::kQueueGeometry;
  deadly_->color = look.deadly;
  finish_->color = look.finish;
  pole_->color = look.pole;
  ball_->color = look.ball;
  splat_->color = Darker(look.ball, 0.85f);
  splat_->color.a = 0.9f;
  auto* cam = camera_->GetComponent<engine::Camera>();
  cam->gradientTop = look.backgroundTop;
  cam->gradientBottom = look.backgroundBottom;

  for (size_t i = 0; i < tower_.layers().size(); ++i) {
    const PreviewTower::Layer& layer = tower_.layers()[i];
    GameObject* lo = GameObject::Create("Layer " + std::to_string(i), towerRoot_->transform());
    lo->transform()->SetLocalPosition({0, layer.y, 0});
    lo->transform()->SetLocalRotation(Quaternion::Euler(0, layer.offset, 0));
    layerObjects_.push_back(lo);
    for (int k = 0; k < kSegments; ++k) {
      const PreviewTower::Segment s = layer.segments[k];
      // A gap gets no object, so segments_ can be shorter than layers times kSegments; each entry
      // therefore stores its own layer and index.
      if (s == PreviewTower::Segment::Gap) continue;
      const bool finish = s == PreviewTower::Segment::Finish;
      GameObject* so = MakeRenderer("Segment", lo->transform(), finish ? finishMesh_ : segmentMesh_,
                                    finish ? finish_ : (s == PreviewTower::Segment::Deadly ? deadly_ : safe_));
      so->transform()->SetLocalRotation(Quaternion::Euler(0, k * kSegmentDegrees, 0));
      segments_.push_back({so, static_cast<int>(i), k});
      // The finish mesh already spans 360 degrees; going on would stack further full rings in the
      // same place.
      if (finish) break;  // one whole ring
    }
  }
  builtGeneration_ = tower_.generation();
}

PointerSample PreviewController::Pointer() const {
  // A press that began on a button is the button's, not a turn of the tower.
  if (engine::EventSystem::pressBeganOverUi()) return {};
  PointerSample p;
  p.pressed = engine::Input::GetMouseButtonDown(0);
  // Keeps press and hold apart: the frame of the press counts as pressed only.
  p.held = engine::Input::GetMouseButton(0) && !p.pressed;
  p.released = engine::Input::GetMouseButtonUp(0);
  p.x = engine::Input::mousePosition().x;
  return p;
}

void PreviewController::Update() {
  // Pausing stops only the simulation; the objects are still synced below.
  if (!paused_) {
    tower_.Update(engine::Time::deltaTime, Pointer(), static_cast<float>(engine::Device::screenWidth()),
                  [this](std::string_view clip, float volume, float pitch) {
                    // The pitch is set on the source, not passed with the clip, so it has to come
                    // first.
                    sound_->SetPitch(pitch);
                    sound_->PlayOneShot(clip, volume);
                  });
  }
  if (builtGeneration_ != tower_.generation()) BuildObjects();
  SyncObjects();
}

// Copies the tower's state onto the existing objects; it relies on BuildObjects having run for the
// current generation and on at least one layer.
void PreviewController::SyncObjects() {
  towerRoot_->transform()->SetLocalRotation(Quaternion::Euler(0, tower_.towerAngle(), 0));
  const auto& layers = tower_.layers();
  const float top = layers.front().y + 4.0f * kLayerGap;  // the pole runs up out of view
  const float bottom = layers.back().y - kThickness;
  // The pole is placed by its middle: with a top of 10 and a bottom of -30 it sits at -10 with
  // length 40.
  poleObject_->transform()->SetLocalPosition({0, (top + bottom) * 0.5f, 0});
  poleObject_->transform()->SetLocalScale({1, top - bottom, 1});

  const float cameraY = tower_.cameraY();
  for (size_t i = 0; i < layers.size(); ++i) {
    // Layers far out of view are switched off rather than drawn into the fog.
    const bool visible = layers[i].y < cameraY + 20.0f && layers[i].y > cameraY - 120.0f &&
                         layers[i].breakTime <= kBreakSeconds;
    if (layerObjects_[i]->activeSelf() != visible) layerObjects_[i]->SetActive(visible);
  }
  for (const SegmentView& v : segments_) {
    const PreviewTower::Layer& layer = layers[static_cast<size_t>(v.layer)];
    const float t = layer.breakTime;
    // A negative break time marks a layer that is still whole.
    if (t < 0) continue;
    // Breaking apart: pieces fly outwards, tumble, fall and fade.
    auto& material = breaking_[static_cast<size_t>(v.layer)];
    // Made once per breaking layer and shared by its pieces, so they fade together while whole
    // layers keep the opaque safe and deadly materials.
    if (!material) {
      material = engine::Material::Create("breaking", layer.segments[v.index] == PreviewTower::Segment::Deadly
                                                          ? tower_.look().deadly
                                                          : tower_.look().safe);
      material->renderQueue = engine::kQueueTransparent;
    }
    // Fades in a straight line, from 1 at the start of the break to 0 at kBreakSeconds.
    material->color.a = std::clamp(1.0f - t / kBreakSeconds, 0.0f, 1.0f);
    v.object->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    // The half step aims at the middle of the segment, so each piece flies straight out from the
    // pole.
    const float mid = (v.index + 0.5f) * kSegmentDegrees;
    const Vector3 out = OnRing(mid, 1.0f, 0.0f);
    // At t = 0.1 a piece is 2.2 out and 0.8 - 0.35 = 0.45 up; it falls below its start after about
    // 0.23.
    v.object->transform()->SetLocalPosition(out * (t * 22.0f) + Vector3(0, 8.0f * t - 35.0f * t * t, 0));
    v.object->transform()->SetLocalRotation(
        Quaternion::AngleAxis(t * 160.0f * ((v.index % 2) ? 1.0f : -1.0f), Vector3::Cross(out, Vector3::up())) *
        Quaternion::Euler(0, v.index * kSegmentDegrees, 0));
  }

  // Splats: flat on the layer's top where the ball hit, turning with the layer.
  const auto& splats = tower_.splats();
  // The pool only grows between rebuilds; spare objects are switched off below and reused.
  while (splatObjects_.size() < splats.size()) {
    splatObjects_.push_back(MakeRenderer("Splat", nullptr, splatMesh_, splat_));
  }
  for (size_t i = 0; i < splatObjects_.size(); ++i) {
    GameObject* go = splatObjects_[i];
    // The bounds test comes first because the pool may be longer than the splat list; a splat also
    // disappears with its layer.
    const bool used = i < splats.size() && layers[static_cast<size_t>(splats[i].layer)].breakTime < 0 &&
                      layerObjects_[static_cast<size_t>(splats[i].layer)]->activeSelf();
    if (go->activeSelf() != used) go->SetActive(used);
    if (!used) continue;
    const PreviewTower::Splat& s = splats[i];
    const PreviewTower::Layer& layer = layers[static_cast<size_t>(s.layer)];
    const float world = layer.offset + tower_.towerAngle() + s.localAngle;
    // The radius is the ball's distance from the axis. The extra 0.04 lifts the splat off the
    // layer's top, where two surfaces at equal depth would flicker.
    go->transform()->SetPosition(OnRing(world, std::fabs(kBallZ), layer.y + kThickness * 0.5f + 0.04f));
    // The right-hand turn applies first: it lays the quad flat, then the other spins it about the
    // vertical.
    go->transform()->SetRotation(Quaternion::Euler(0, world, 0) * Quaternion::Euler(90, 0, 0));
    go->transform()->SetLocalScale({s.size, s.size, 1});
  }

  const float sq = tower_.squash() * 0.25f;
  // Lowering the centre keeps the ball's underside in place: a squash of 1 makes it 0.75 as tall
  // and moves it down by a quarter of its radius.
  ballObject_->transform()->SetPosition({0, tower_.ballY() - sq * kBallRadius, kBallZ});
  ballObject_->transform()->SetLocalScale({1 + sq, 1 - sq, 1 + sq});
  camera_->transform()->SetPosition({0, cameraY, -50.0f});
}

// Adds to the particle list without emptying it, so the list has to be cleared elsewhere between
// frames.
void PreviewController::LateUpdate() {
  FrameExtras& extras = *context_.extras;
  extras.ambient = Darker(tower_.look().ambient, 0.7f);
  extras.fogStart = 45.0f;
  extras.fogEnd = 120.0f;
  for (const PreviewTower::Spark& s : tower_.sparks()) {
    // The share of life left drives size and alpha: at one half, a spark has 0.7 of its size and
    // an alpha of 0.5.
    const float k = s.life / s.maxLife;
    extras.particles.push_back(
        Particle3D{s.position, s.size * (0.4f + 0.6f * k), Color(s.color.r, s.color.g, s.color.b, k), 0});
  }
  for (const PreviewTower::Spark& m : tower_.motes()) {
    // Alpha swings between 0.05 and 0.45; adding x shifts the phase, so motes at different places
    // do not blink in step.
    const float twinkle = 0.25f + 0.2f * std::sin(tower_.clock() * 2.0f + m.position.x);
    extras.particles.push_back(Particle3D{m.position, m.size, Color(1, 1, 1, twinkle), 0});
  }
  HudState hud;
  hud.level = 1 + tower_.round();
  hud.score = tower_.layersPassed() * 10;
  hud.coins = 128 + tower_.layersPassed();
  // The last layer is not counted: with 11 layers, 5 passed gives 0.5. The lower bound of 1 avoids
  // dividing by zero on a single layer.
  hud.progress = static_cast<float>(tower_.layersPassed()) /
                 static_cast<float>(std::max<size_t>(1, tower_.layers().size() - 1));
  // Climbs in steps of 0.2 and starts over every six layers: 0 passed gives 0.1, 4 gives 0.9, 5 is
  // capped at 1 and 6 is back at 0.1.
  hud.boost = std::min(1.0f, static_cast<float>(tower_.layersPassed() % 6) / 5.0f + 0.1f);
  hud.paused = paused_;
  hud.time = tower_.clock();
  hud_.Show(hud);
}

}  // namespace ringfall::app
