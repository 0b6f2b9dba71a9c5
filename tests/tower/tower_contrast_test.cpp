// The tower can be read in every look and palette: on the real scene of a
// level, the colours its plates, deadly plates, pole and backdrop are drawn
// with (see-through plates as seen over the backdrop) keep apart by the
// contrast ratio of the web's accessibility guidelines, and deadly plates
// differ from safe ones in hue as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "profile/profile.h"
#include "tower/change_themes.h"
#include "tower/color_manager.h"
#include "tower/scene_materials.h"
#include "tower/theme.h"
#include "tower/theme_catalog.h"
#include "tower_fixture.h"

namespace towertest {
namespace {

double Linear(float c) {
  const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(const engine::Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A see-through colour as it shows over what is behind it.
engine::Color Over(const engine::Color& top, const engine::Color& behind) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + behind.r * (1.0f - a), top.g * a + behind.g * (1.0f - a), top.b * a + behind.b * (1.0f - a),
          1.0f};
}

// Hue in degrees and saturation, as HSV has them.
void HueAndSaturation(const engine::Color& c, double* hue, double* saturation) {
  const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  *saturation = mx > 0.0 ? d / mx : 0.0;
  double h = 0.0;
  if (d > 0.0) {
    if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0;
    else h = (c.r - c.g) / d + 4.0;
  }
  *hue = std::fmod(h * 60.0 + 360.0, 360.0);
}

// Apart in hue, or one of them without a hue of its own (a grey or near-black).
bool HuesDiffer(const engine::Color& a, const engine::Color& b) {
  double ha, sa, hb, sb;
  HueAndSaturation(a, &ha, &sa);
  HueAndSaturation(b, &hb, &sb);
  if (sa < 0.2 || sb < 0.2) return true;
  const double d = std::fabs(ha - hb);
  return std::min(d, 360.0 - d) >= 30.0;
}

engine::Color Drawn(const engine::GameObject* go) {
  const auto* r = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
  return r && r->sharedMaterial() ? r->sharedMaterial()->finalColor() : engine::Color::clear();
}

engine::Color Backdrop() {
  auto* themes = engine::Scene::Find("colorScheme")->GetComponent<ringfall::tower::ChangeThemes>();
  engine::Transform* parent = themes->m_BackGroundParent ? themes->m_BackGroundParent->transform() : nullptr;
  for (int i = 0; parent && i < parent->childCount(); ++i) {
    engine::Transform* shown = parent->GetChild(i);
    if (!shown->gameObject()->activeSelf()) continue;
    if (engine::Transform* quad = shown->Find("Backdrop/Quad")) return Drawn(quad->gameObject());
  }
  ADD_FAILURE() << "no backdrop is drawn";
  return engine::Color::clear();
}

// The four colours a player tells apart, checked.
void ExpectReadable(const engine::Color& safe, const engine::Color& deadly, const engine::Color& pole,
                    const engine::Color& backdrop) {
  const engine::Color safeSeen = Over(safe, backdrop);
  const engine::Color deadlySeen = Over(deadly, backdrop);
  EXPECT_GE(Contrast(safeSeen, pole), 3.0) << "safe plate against the pole";
  EXPECT_GE(Contrast(deadlySeen, safeSeen), 3.0) << "deadly plate against a safe one";
  EXPECT_TRUE(HuesDiffer(deadlySeen, safeSeen)) << "deadly and safe plates differ in hue";
  // A gap shows the backdrop: the plates around it stand out from it.
  EXPECT_GE(Contrast(safeSeen, backdrop), 1.5) << "safe plate against the backdrop";
}

class TowerContrast : public TowerTest {};

TEST_F(TowerContrast, EveryLookAndPaletteKeepsPlatesPoleDeadlyAndBackdropApart) {
  // Levels reach a look by their row number (modulo 15) and a palette by the
  // row's colour (1..9; colour 0 falls back to the level modulo 10). Hell
  // stages choose the look by their colour and always use palette 0.
  struct Combo {
    int look, palette, level;  // level -1: a hell stage
  };
  std::vector<Combo> combos;
  std::vector<std::pair<int, std::string>> rows;
  std::string hell = "stage,name,desc,manual,type,color,boost\n";
  for (int look = 0; look < 15; ++look) {
    for (int palette = 0; palette < ringfall::tower::kPaletteCount; ++palette) {
      int level = -1;
      for (int l = 0; l < 300 && level < 0; ++l) {
        const bool lookFits = (l + 1) % 15 == look;
        const bool taken = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == l + 1; });
        if (lookFits && !taken && (palette != 0 || l % 10 == 0)) level = l;
      }
      if (level >= 0) rows.emplace_back(level + 1, "0," + std::to_string(palette) + ",,1,1,1,1,1,1,1,1,1,1,0#0#0");
      combos.push_back({look, palette, level});
    }
    hell += std::to_string(look + 1) + ",Stage,desc,1:0:0#1:0:0#1:0:0,0," + std::to_string(look) + ",0#0#0\n";
  }
  SetTable("GradeSet", LevelTable("0,0,,1,1,1,1,1,1,1,1,1,1,0#0#0", rows));
  SetTable("GradeSetHell", hell);

  const ringfall::tower::SceneMaterials& m = ringfall::tower::Materials();
  int onLevels = 0, onHellStages = 0;
  for (const Combo& c : combos) {
    SCOPED_TRACE(std::string(ringfall::tower::ThemeLooks()[static_cast<size_t>(c.look)].name) + " palette " +
                 std::to_string(c.palette) + (c.level >= 0 ? " on level " + std::to_string(c.level + 1) : " in hell"));
    auto colors = [] { return engine::Scene::Find("colorScheme")->GetComponent<ringfall::tower::ColorManager>(); };
    if (c.level >= 0) {
      // The level as played: the colours of the plates its tower was built with.
      Play(c.level);
      ASSERT_EQ(colors()->color, c.palette);
      const ringfall::tower::Theme* theme = ringfall::tower::ChangeThemes::m_chooseTheme();
      ASSERT_NE(theme, nullptr);
      engine::GameObject* safe = nullptr;
      engine::GameObject* deadly = nullptr;
      for (engine::GameObject* layer : Generated()) {
        if (!safe && !ChildrenTagged(*layer, "Untagged").empty()) safe = ChildrenTagged(*layer, "Untagged").front();
        if (!deadly && !ChildrenTagged(*layer, "Fail").empty()) deadly = ChildrenTagged(*layer, "Fail").front();
      }
      ASSERT_NE(safe, nullptr);
      // A level without deadly plates would still paint them so.
      const engine::Color deadlyColor = deadly ? Drawn(deadly)
                                               : (theme->m_DiePanzi ? theme->m_DiePanzi : m.badassRef)->finalColor();
      const engine::Color pole = (theme->m_ClinderMat ? theme->m_ClinderMat : m.baseCylinderRef)->finalColor();
      ExpectReadable(Drawn(safe), deadlyColor, pole, Backdrop());
      ++onLevels;
    } else {
      // Palette 0 under the looks no level reaches it with: a hell stage's materials.
      Home(6);
      ringfall::profile::Current().hellStage = c.look + 1;
      colors()->ChangeThemes();
      ringfall::profile::Current().hellStage = 0;
      ASSERT_EQ(colors()->color, 0);
      const ringfall::tower::Theme* theme = ringfall::tower::ChangeThemes::m_chooseTheme();
      ASSERT_NE(theme, nullptr);
      const auto pick = [](const ringfall::tower::MaterialPtr& own, const ringfall::tower::MaterialPtr& palette) {
        return (own ? own : palette)->finalColor();
      };
      ExpectReadable(pick(theme->m_Panzi, m.platformRef), pick(theme->m_DiePanzi, m.badassRef),
                     pick(theme->m_ClinderMat, m.baseCylinderRef), Backdrop());
      ++onHellStages;
    }
  }
  EXPECT_EQ(onLevels + onHellStages, 15 * ringfall::tower::kPaletteCount);
  EXPECT_EQ(onHellStages, 12) << "palette 0 reaches looks 1, 6 and 11 on levels";
}

}  // namespace
}  // namespace towertest
