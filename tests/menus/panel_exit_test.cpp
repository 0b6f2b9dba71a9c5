// Panels leave as they came: closed at once for the game (inactive, no keys,
// no pointer hits, not in the interface dump) while their picture fades and
// shrinks away; switched on again meanwhile they come back at once.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_inspector.h"
#include "engine/ui/ui_painter.h"
#include "menu_fixture.h"
#include "menus/key_actions.h"
#include "menus/screen_opener.h"

namespace menus_test {
namespace {

// The walk starts at go itself, so an object counts as lying under itself; it ends with false once
// the root has no parent left.
bool Under(const engine::GameObject* go, const engine::GameObject* ancestor) {
  for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

// The strongest alpha of the text drawn this frame that only `panel` holds
// (0 when none of its texts reaches the screen).
float InkOf(engine::GameObject* panel) {
  // A closed panel is inactive while its picture still fades, and the ink must stay above 0 then,
  // so the search has to take in inactive objects as well.
  std::vector<std::string> own, others;
  for (const engine::Text* text : engine::Scene::FindObjectsOfType<engine::Text>(true)) {
    if (text->text().empty()) continue;
    (Under(text->gameObject(), panel) ? own : others).push_back(text->text());
  }
  engine::UiDrawList list;
  engine::UiPainter::Build(list);
  float ink = 0.0f;
  for (const engine::UiDrawItem& item : list.items) {
    if (item.kind != engine::UiDrawKind::Text) continue;
    // A draw item carries its characters but not its owner, so ownership is worked out by
    // searching each run in the two text lists. A run may be just a part of a text, hence find and
    // not equality. With "Best" in the panel and "Best score" elsewhere, the run "Best" matches
    // both and is left out.
    const std::string_view run = list.TextOf(item);
    bool elsewhere = false, ours = false;
    for (const std::string& t : others) elsewhere = elsewhere || t.find(run) != std::string::npos;
    for (const std::string& t : own) ours = ours || t.find(run) != std::string::npos;
    if (ours && !elsewhere) ink = std::max(ink, item.color.a);
  }
  return ink;
}

// Without a CanvasGroup nothing dims the object, so it reads as fully opaque.
float AlphaOf(engine::GameObject* go) {
  const auto* group = go->GetComponent<engine::CanvasGroup>();
  return group ? group->alpha : 1.0f;
}

// Compares the start of the path, so an entry for a child of the panel is enough to count it as
// listed.
bool Dumped(const std::string& prefix) {
  for (const engine::UiWidgetInfo& w : engine::InspectUi().widgets) {
    if (w.path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

struct PanelCase {
  const char* screen;
  const char* panel;
};
// The reopening test takes entry 0 and taps the settings button, so the settings page has to stay
// first.
const PanelCase kPanels[] = {{"settings", "MenuPanels/settingBox"}, {"hell", "MenuPanels/hellModeBox"}};

class PanelExit : public MenuSceneTest {
 protected:
  // Returns null when the opener never reports done, so callers check the result before using it.
  engine::GameObject* Open(const PanelCase& c) {
    layers = {LayerKind::Solid, LayerKind::Solid, LayerKind::Solid};  // the home ball stays on top: no round starts
    Load();
    auto* opener = engine::GameObject::Create("opener")->AddComponent<ringfall::menus::ScreenOpener>();
    opener->screen = c.screen;
    if (!RunUntil([&] { return opener->done(); })) return nullptr;
    Frames(2);
    return Find(c.panel);
  }
};

TEST_F(PanelExit, AClosedPanelIsGoneForTheGameAtOnceWhileItsPictureFadesAndShrinks) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.screen);
    // The framework has already run SetUp once before the body, so each case tears that down and
    // starts afresh; the framework's own TearDown ends the last one.
    TearDown();
    SetUp();
    engine::GameObject* box = Open(c);
    ASSERT_NE(box, nullptr);
    const float ink = InkOf(box);
    ASSERT_GT(ink, 0.5f) << "its texts are on screen";
    ASSERT_TRUE(Dumped(c.panel));
    // Forgets the sound of opening, so the count below covers the closing press alone.
    engine::Audio::nullBackend().Clear();

    ASSERT_TRUE(ringfall::menus::PressBackKey());
    EXPECT_FALSE(box->activeSelf()) << "closed at once";
    EXPECT_FALSE(Visible(c.panel));
    EXPECT_FALSE(Dumped(c.panel)) << "the interface dump does not list it as open";
    EXPECT_FALSE(ringfall::menus::PressBackKey()) << "Esc finds nothing to close on the home screen";
    EXPECT_TRUE(box->GetComponent<engine::PanelMotion>()->leaving());
    const std::vector<std::string> played = engine::Audio::nullBackend().playedSounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "panel_close"), 1);

    // Each frame is compared with the one before, starting from the values right after the close,
    // so a fade that stalls for one frame fails.
    float alpha = AlphaOf(box), scale = box->transform()->localScale().x, seen = ink;
    int frames = 0;
    // The limit of 60 keeps a panel that never finishes from hanging the test; the frame bounds
    // below then fail.
    while (box->GetComponent<engine::PanelMotion>()->leaving() && frames < 60) {
      Frames(1);
      ++frames;
      // On the frame that ends the motion, alpha and scale are back at 1, which would fail the
      // "smaller than before" checks. That frame is still counted.
      if (!box->GetComponent<engine::PanelMotion>()->leaving()) break;
      SCOPED_TRACE(frames);
      EXPECT_LT(AlphaOf(box), alpha) << "fades";
      EXPECT_LT(box->transform()->localScale().x, scale) << "shrinks";
      const float now = InkOf(box);
      EXPECT_GT(now, 0.0f) << "its picture is still drawn";
      EXPECT_LT(now, seen);
      EXPECT_FALSE(Dumped(c.panel));
      alpha = AlphaOf(box);
      scale = box->transform()->localScale().x;
      seen = now;
    }
    // At 60 frames a second a sixth of a second is 10 frames; one either way is allowed.
    EXPECT_GE(frames, 9) << "about a sixth of a second";
    EXPECT_LE(frames, 11);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(InkOf(box), 0.0f) << "then nothing of it is drawn";
    EXPECT_EQ(AlphaOf(box), 1.0f) << "and it is at rest for the next time";
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.0f);
  }
}

TEST_F(PanelExit, TheHomeScreenTakesTapsAtOnceAndAPanelReopenedOnItsWayOutComesBack) {
  engine::GameObject* box = Open(kPanels[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(Tap("MenuCanvas/mainScence/settingsButton")) << "the open panel covers the home screen";
  ASSERT_TRUE(ringfall::menus::PressBackKey());
  // Two frames of about ten leave the panel partly faded, so the tap below lands in the middle of
  // its exit.
  Frames(2);
  const float leavingAlpha = AlphaOf(box);
  ASSERT_LT(leavingAlpha, 1.0f);
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/settingsButton")) << "the picture on its way out takes no tap";
  ASSERT_TRUE(box->activeSelf()) << "reopened";
  EXPECT_FALSE(box->GetComponent<engine::PanelMotion>()->leaving());
  EXPECT_GT(AlphaOf(box), 0.3f) << "back from where its picture was, not from nothing";
  EXPECT_TRUE(Dumped(kPanels[0].panel));
  // Twenty frames outlast the way back in, so the values below are those at rest.
  Frames(20);
  EXPECT_EQ(AlphaOf(box), 1.0f);
  EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.0f);
  EXPECT_GT(InkOf(box), 0.5f);
  EXPECT_TRUE(ringfall::menus::PressBackKey()) << "and answers Esc again";
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace menus_test
