// Themes and palettes chosen per level and hell stage, on the real scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas_scaler.h"
#include "profile/profile.h"
#include "scenes/game_scene.h"
#include "tower/bg_size_control.h"
#include "tower/canvas_fix.h"
#include "tower/change_themes.h"
#include "tower/color_manager.h"
#include "tower/scene_materials.h"
#include "tower/texture_changer.h"
#include "tower_fixture.h"

namespace towertest {
namespace {

// Each test sets any tables it needs first, then loads the real game scene and reads back the
// outcome. The chosen theme sits in a static of ChangeThemes and the palette in ColorManager, so
// neither needs a drawn picture to check.
class ThemeTest : public TowerTest {
 protected:
  // Looks the component up on every call instead of keeping a reference, because each Home or Play
  // loads the scene again. A scene must be loaded before the first call.
  static ringfall::tower::ChangeThemes& themes() {
    return *engine::Scene::Find("colorScheme")->GetComponent<ringfall::tower::ChangeThemes>();
  }
  static ringfall::tower::ColorManager& colors() {
    return *engine::Scene::Find("colorScheme")->GetComponent<ringfall::tower::ColorManager>();
  }
  // Turns the chosen Theme pointer back into its position in m_Themes, so that tests can compare
  // plain numbers. Gives -1 when no entry holds the chosen component.
  static int ChosenIndex() {
    for (size_t i = 0; i < themes().m_Themes.size(); ++i) {
      if (themes().m_Themes[i]->GetComponent<ringfall::tower::Theme>() ==
          ringfall::tower::ChangeThemes::m_chooseTheme())
        return static_cast<int>(i);
    }
    return -1;
  }
};

// A level reads the table row one above its number, and the theme is that row number modulo 15.
// Level 13 reads row 14 and gets theme 14; level 14 reads row 15, which wraps to theme 0.
TEST_F(ThemeTest, LevelChoosesThemeGlassStyleAndPalette) {
  // Row colours: 3 is used; 0, -1 and 12 (past the 10 palettes) give level mod 10.
  SetTable("GradeSet", LevelTable("0,0,,1,1,0,0,0,0,0,0,0,0,0#0#0", {{14, "0,3,,1,1,0,0,0,0,0,0,0,0,0#0#0"},
                                                                     {15, "0,12,,1,1,0,0,0,0,0,0,0,0,0#0#0"},
                                                                     {30, "0,-1,,1,1,0,0,0,0,0,0,0,0,0#0#0"}}));
  // Level 305 lies past the 300 rows: 306 wraps to row 6, theme 6, and its colour 0 falls back to
  // 305 mod 10 = palette 5.
  const struct {
    int level, theme, glass, palette;
  } cases[] = {
      {0, 1, 1, 0},    // row 1: theme 1, glass
      {13, 14, 2, 3},  // row 14: theme 14, the row's colour 3
      {14, 0, 2, 4},   // row 15: theme 0; colour 12 is no palette
      {29, 0, 2, 9},   // row 30: theme 0; colour -1
      {7, 8, 0, 7},    // row 8: no break style
      {305, 6, 0, 5},  // row 6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Home(c.level);
    EXPECT_EQ(ChosenIndex(), c.theme);
    EXPECT_EQ(hooks().isGlass, c.glass);
    EXPECT_EQ(colors().color, c.palette);
    // The Ref materials are shared and take on the palette's colour, so colours are compared here
    // and not pointers. The index is the expected palette, which the check above has just matched
    // against the chosen one.
    const ringfall::tower::SceneMaterials& m = ringfall::tower::Materials();
    EXPECT_EQ(m.platformRef->color, m.platform[static_cast<size_t>(c.palette)]->color);
    EXPECT_EQ(m.badassRef->color, m.BadassRefList[static_cast<size_t>(c.palette)]->color);
    EXPECT_EQ(m.backgroundRef->color, m.background[static_cast<size_t>(c.palette)]->color);
    EXPECT_EQ(m.mcRefTransp->color, m.mcRefSuper->color);
    EXPECT_EQ(m.trailRef->color, m.mcRef->color);
    EXPECT_FALSE(themes().m_BackGroundBase->activeSelf());
  }
}

// The stage's colour 20 wraps modulo 15 to theme 5. Level 6 alone would give theme 7, so the
// result can only come from the hell stage. The stage is set after Home, hence the explicit
// ChangeThemes call to choose again.
TEST_F(ThemeTest, HellStageColourChoosesItsTheme) {
  SetTable("GradeSetHell", "stage,name,desc,manual,type,color,boost\n1,Stage,desc,1:0:0#1:0:0#1:0:0,0,20,0#0#0\n");
  Home(6);
  ringfall::profile::Current().hellStage = 1;
  colors().ChangeThemes();
  EXPECT_EQ(ChosenIndex(), 5);
  EXPECT_EQ(colors().color, 0);
}

// C++ keeps the sign of the dividend in a remainder, so -16 % 15 is -1 and has to be lifted by 15
// to reach 14. The multiple -15 must land on 0, not on 15, which would be past the last theme.
TEST_F(ThemeTest, ThemeIndexWrapsBothWays) {
  const std::pair<int, int> cases[] = {{-1, 14}, {-15, 0}, {-16, 14}, {15, 0}, {31, 1}, {7, 7}};
  for (const auto& [index, want] : cases) EXPECT_EQ(ringfall::tower::ChangeThemes::ThemeIndex(index), want) << index;
  Home(0);
  themes().change(0, -1);
  EXPECT_EQ(ChosenIndex(), 14);
}

TEST_F(ThemeTest, AThemeEffectStaysUntilAnotherEffectReplacesIt) {
  Home(0);
  themes().change(0, 1);  // a theme with an effect
  engine::Transform* effects = themes().m_EffectParent->transform();
  const int before = effects->childCount();
  ASSERT_GE(before, 1);
  // The newest effect is taken to be the last child. The pointer is kept so that the same object
  // can be checked after each later change of theme.
  engine::GameObject* running = effects->GetChild(before - 1)->gameObject();
  themes().change(0, 2);  // no effect of its own
  EXPECT_TRUE(running->activeSelf());
  EXPECT_EQ(effects->childCount(), before);
  themes().change(0, 3);  // its own effect: the old one is hidden
  EXPECT_FALSE(running->activeSelf());
}

TEST_F(ThemeTest, ThemeWithoutItsComponentIsSkipped) {
  // Level 0 uses theme 1; take its component away before the scene starts.
  engine::PlayerPrefs::SetInt("currentLevel", 0);
  // Home is not used here because it also runs a frame, and by then the theme would have been
  // chosen. Loading by hand leaves a gap between load and first frame in which the component can
  // be removed.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ringfall::scenes::kGameSceneName));
  base_ = ringfall::tower::TowerController::Instance();
  // DestroyImmediate removes the component at once; a delayed destroy could still leave it to be
  // found in the coming frame.
  engine::Object::DestroyImmediate(themes().m_Themes[1]->GetComponent<ringfall::tower::Theme>());
  Frames(1);
  EXPECT_EQ(ringfall::tower::ChangeThemes::m_chooseTheme(), nullptr);
  EXPECT_TRUE(log.Contains("theme 1 has no Theme"));
  // The level still builds: no pole, plates keep the palette's materials, and
  // the decorations are dressed as for the default theme.
  hooks().GamePlay();
  EXPECT_TRUE(base_->poleSegments().empty());
  for (engine::GameObject* layer : Generated()) {
    for (engine::GameObject* plate : ChildrenTagged(*layer, "Untagged")) {
      EXPECT_EQ(plate->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                ringfall::tower::Materials().platformRef);
    }
    EXPECT_TRUE(ChildrenTagged(*layer, "chenshi").empty());
    EXPECT_TRUE(ChildrenTagged(*layer, "Fail_0").empty());
  }
}

TEST_F(ThemeTest, ThemePlateMaterialsGoOnEveryLayer) {
  // The theme is read after Play, since loading the scene is what chooses it.
  Play(2);  // row 3: theme 3, which has its own plates
  const ringfall::tower::Theme* theme = ringfall::tower::ChangeThemes::m_chooseTheme();
  ASSERT_NE(theme, nullptr);
  ASSERT_NE(theme->m_Panzi, nullptr);
  int plates = 0, deadly = 0;
  for (engine::GameObject* layer : Generated()) {
    for (engine::GameObject* p : ChildrenTagged(*layer, "Untagged")) {
      EXPECT_EQ(p->GetComponent<engine::MeshRenderer>()->sharedMaterial(), theme->m_Panzi);
      ++plates;
    }
    for (engine::GameObject* p : ChildrenTagged(*layer, "Fail")) {
      EXPECT_EQ(p->GetComponent<engine::MeshRenderer>()->sharedMaterial(), theme->m_DiePanzi);
      ++deadly;
    }
  }
  // Without this count the loops above would pass on a tower that has no plates at all.
  EXPECT_GT(plates, 0);
  for (const auto& segment : base_->poleSegments()) {
    EXPECT_EQ(segment->GetComponent<engine::MeshRenderer>()->sharedMaterial(), theme->m_ClinderMat);
  }
  // A theme without plate materials leaves the palette's.
  Play(14);  // theme 0
  for (engine::GameObject* layer : Generated()) {
    for (engine::GameObject* p : ChildrenTagged(*layer, "Fail")) {
      EXPECT_EQ(p->GetComponent<engine::MeshRenderer>()->sharedMaterial(), ringfall::tower::Materials().badassRef);
    }
  }
}

TEST_F(ThemeTest, RestingBallColourIsNeverANegativeIndex) {
  Home(0);
  const ringfall::tower::SceneMaterials& m = ringfall::tower::Materials();
  // The index is shift plus level, wrapped into 0 to 9: 3 + 8 = 11 gives 1, and -13 + 2 = -11
  // gives 9, where a bare remainder would be -1 and index outside the list.
  const struct { int shift, level, index; } cases[] = {{3, 8, 1}, {0, 27, 7}, {-13, 2, 9}, {-1, 0, 9}};
  for (const auto& c : cases) {
    colors().shift = c.shift;
    ringfall::profile::Current().level = c.level;
    colors().ApplyRestingBallColour();
    EXPECT_EQ(m.mcRef->color, m.mcC[static_cast<size_t>(c.index)]->color) << c.shift << "+" << c.level;
    EXPECT_EQ(m.trailGlobal->color, m.mcRef->color);
    EXPECT_FALSE(colors().isGlowing);
  }
}

TEST_F(ThemeTest, ScreenFitting) {
  const struct {
    int width, height;
    float scale;
  } cases[] = {{1080, 1920, 1.2f}, {1440, 2560, 1.2f + 360.0f / 1080.0f * 0.5f}, {1080, 2400, 1.0f}};
  for (const auto& c : cases) {
    engine::Device::SetScreenSize(c.width, c.height);
    engine::GameObject* bg = engine::GameObject::Create("bg");
    bg->AddComponent<ringfall::tower::BgSizeControl>()->originRate = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(bg->transform()->localScale().x, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(bg->transform()->localScale().z, 1.0f);
  }
  const struct {
    int width, height;
    float match;
  } canvases[] = {{1080, 1920, 0.0f}, {1920, 1080, 1.0f}, {1000, 1349, 1.0f}, {1000, 1350, 0.0f}};
  for (const auto& c : canvases) {
    engine::Device::SetScreenSize(c.width, c.height);
    engine::GameObject* canvas = engine::GameObject::Create("canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Starts at a value that no case expects, so a CanvasFix that did nothing would fail every
    // row.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<ringfall::tower::CanvasFix>();
    Frames(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
  }
  auto material = engine::Material::Create("m");
  auto* changer = engine::GameObject::Create("t")->AddComponent<ringfall::tower::TextureChanger>();
  changer->mat = material;
  changer->texturte = "Textures/stripes";
  // The texture name reaches the material during this frame, so both fields have to be set before
  // it.
  Frames(1);
  EXPECT_EQ(material->textureName, "Textures/stripes");
}

}  // namespace
}  // namespace towertest
