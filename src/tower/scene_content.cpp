/*
 * Assembles the fixed content of the game scene: templates, theme settings, palettes, the tower's
 * body, light and camera. Colours and materials come from the theme catalogue and the shared
 * Materials(), and meshes from the shared mesh functions. Templates are registered under names
 * that MakeTheme stores in the themes, so both sides build a name through the same helper and must
 * use the same theme index.
 */
#include "tower/scene_content.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "tower/bg_size_control.h"
#include "tower/color_manager.h"
#include "tower/ring_geometry.h"
#include "tower/ring_meshes.h"
#include "tower/scene_materials.h"
#include "tower/theme.h"
#include "tower/theme_catalog.h"

namespace ringfall::tower {
namespace {

// Backdrops hang this far in front of the camera, large enough to fill its view.
constexpr float kBackdropDistance = 300.0f;
constexpr float kBackdropSize = 520.0f;

// Used for registering and for MakeTheme alike, which keeps the two names equal. The index is not
// checked and must lie within ThemeLooks().
std::string BackgroundTemplate(int index) {
  return std::string("Backgrounds/") + ThemeLooks()[static_cast<size_t>(index)].name;
}
std::string EffectTemplate(int index) {
  return std::string("Effects/") + ThemeLooks()[static_cast<size_t>(index)].name;
}

// A pickup: the object the layer carries, tagged for smashing and material
// keeping, and one trigger child with the tag the ball's pickup handler reads.
void RegisterPickup(const char* name, const char* tag, MaterialPtr material) {
  // The tag is captured as a bare pointer, so it must live as long as the template; the callers
  // pass string literals. The material is held by the captured shared pointer.
  engine::Templates::Register(name, [tag, material](engine::GameObject& root) {
    root.SetTag(tag);
    root.AddComponent<engine::MeshRenderer>(PickupMesh(), material);
    engine::GameObject* trigger = engine::GameObject::Create(tag, root.transform());
    trigger->SetTag(tag);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    // The box reaches 1 unit from the pickup's centre each way. As a trigger it reports the ball
    // without blocking it.
    box->SetSize({2.0f, 2.0f, 2.0f});
    box->SetIsTrigger(true);
  });
}

}  // namespace

void RegisterPoleAndPickupTemplates() {
  const SceneMaterials& m = Materials();
  engine::Templates::Register(kPoleTemplate, [](engine::GameObject& root) {
    root.AddComponent<engine::MeshRenderer>(PoleMesh(), Materials().baseCylinderRef);
  });
  RegisterPickup(kBoostTemplate, "Boost", m.boost);
  RegisterPickup(kFlashTemplate, "Flash", m.flash);
  RegisterPickup(kPumpkinTemplate, "pumpin", m.pumpkin);
  for (int i = 0; i < static_cast<int>(ThemeLooks().size()); ++i) {
    // Copied into a local so that each template captures its own theme's material, not the loop
    // index.
    MaterialPtr background = m.themes[static_cast<size_t>(i)].background;
    engine::Templates::Register(BackgroundTemplate(i),
                                [background](engine::GameObject& root) { AddBackdrop(root, background); });
    // A theme without an effect registers no template; MakeTheme tests the same flag and leaves
    // its m_Effect empty.
    if (!ThemeLooks()[static_cast<size_t>(i)].hasEffect) continue;
    // A clear light colour in the catalogue would give no visible glow, so white takes its place
    // here. MakeTheme passes the catalogue's colour on unchanged.
    const engine::Color glow = ThemeLooks()[static_cast<size_t>(i)].light == engine::Color::clear()
                                   ? engine::Color::white()
                                   : ThemeLooks()[static_cast<size_t>(i)].light;
    engine::Templates::Register(EffectTemplate(i), [glow](engine::GameObject& root) {
      root.transform()->SetLocalPosition({0.0f, 18.0f, 30.0f});
      auto* light = root.AddComponent<engine::Light>();
      light->type = engine::LightType::Point;
      light->color = glow;
      light->intensity = 0.6f;
      light->range = 60.0f;
    });
  }
}

// The plate, city, deadly and pole materials can be null where the catalogue names no colour.
// ApplyPlateMaterial then leaves a segment's material alone. The index must be valid for both
// ThemeLooks() and the themes of Materials().
void MakeTheme(Theme& theme, int index) {
  const ThemeLook& look = ThemeLooks()[static_cast<size_t>(index)];
  const ThemeMaterials& mats = Materials().themes[static_cast<size_t>(index)];
  theme.m_ThemeType = look.type;
  theme.m_BackGround = BackgroundTemplate(index);
  theme.m_Effect = look.hasEffect ? EffectTemplate(index) : std::string();
  theme.m_ClinderMat = mats.pole;
  theme.m_Panzi = mats.plate;
  theme.x_Panzi = mats.city;
  theme.m_DiePanzi = mats.deadly;
  theme.m_baseLight = engine::Color::white();
  theme.m_ThemeLight = look.light;
}

// The five lists are in palette order: entry i of each belongs to palette i, so their indices must
// stay aligned. The single Ref materials start out in the colours of palette 0, apart from the two
// super ball ones.
void SetUpPalettes(ColorManager& colors) {
  const SceneMaterials& m = Materials();
  colors.mcRef = m.mcRef;
  colors.platformRef = m.platformRef;
  colors.baseCylinderRef = m.baseCylinderRef;
  colors.badassRef = m.badassRef;
  colors.backgroundRef = m.backgroundRef;
  colors.mcC = m.mcC;
  colors.platform = m.platform;
  colors.baseCylinder = m.baseCylinder;
  colors.BadassRefList = m.BadassRefList;
  colors.background = m.background;
  colors.mcRefTransp = m.mcRefTransp;
  colors.mcRefSuper = m.mcRefSuper;
  colors.trailRef = m.trailRef;
  colors.trailGlobal = m.trailGlobal;
  colors.shift = 3;
}

void AddTowerBody(engine::GameObject& tower) {
  auto* body = tower.AddComponent<engine::Rigidbody>();
  // Kinematic, so the tower moves only when its transform is set and a ball landing on it cannot
  // push it.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

void AddBackdrop(engine::GameObject& parent, std::shared_ptr<engine::Material> material) {
  // The holder carries the distance and BgSizeControl, the child quad the size. A scale set on the
  // holder therefore multiplies the quad's 520 instead of replacing it.
  engine::GameObject* holder = engine::GameObject::Create("Backdrop", parent.transform());
  holder->transform()->SetLocalPosition({0.0f, 0.0f, kBackdropDistance});
  holder->AddComponent<BgSizeControl>();
  engine::GameObject* quad = engine::GameObject::Create("Quad", holder->transform());
  quad->transform()->SetLocalScale({kBackdropSize, kBackdropSize, 1.0f});
  quad->AddComponent<engine::MeshRenderer>(BackdropMesh(), std::move(material));
}

// Only the rotation is set; the light keeps its component's defaults, and the caller gets the
// pointer to tint it.
engine::Light* AddSceneLight() {
  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  sun->transform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  return sun->AddComponent<engine::Light>();
}

engine::GameObject* AddMainCamera() {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  // The ball is 46 units ahead in z. Looking down 18 degrees, the view's centre line drops about
  // 14.9 over that distance and passes the ball's z at a height of about 1.6.
  go->transform()->SetPosition({kBallX, 16.5f, -50.0f});
  go->transform()->SetRotation(engine::Quaternion::Euler(18.0f, 0.0f, 0.0f));
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  // Far beyond the backdrop distance of 300, so the backdrop is not clipped away.
  camera->farClipPlane = 2000.0f;
  return go;
}

}  // namespace ringfall::tower
