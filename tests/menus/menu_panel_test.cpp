// The panels' shared helpers: what a handle gives while its object is on
// stage, and a panel's open and close.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "menu_fixture.h"
#include "menus/menu_panel.h"
#include "menus/notice_panel.h"

namespace menus_test {
namespace {

using engine::GameObject;
using engine::Ref;

// The same two handles are read in four states: everything active, the parent inactive, the parent
// active again, the parent destroyed. Nothing is done to the child itself, so each change in the
// result has to come through its parent.
TEST_F(MenuSceneTest, HandlesGiveTheirObjectOnlyWhileItIsOnStage) {
  Load();
  GameObject* parent = GameObject::Create("helperParent");
  GameObject* child = GameObject::Create("helperChild", parent->transform());
  auto* notice = child->AddComponent<ringfall::menus::NoticePanel>();
  const Ref<GameObject> object(child);
  const Ref<ringfall::menus::NoticePanel> panel(notice);

  EXPECT_EQ(ringfall::menus::OnStage(object), child);
  EXPECT_EQ(ringfall::menus::OnStage(panel), notice);
  parent->SetActive(false);  // hidden by its parent: a lookup would not find it
  EXPECT_EQ(ringfall::menus::OnStage(object), nullptr);
  EXPECT_EQ(ringfall::menus::OnStage(panel), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(ringfall::menus::OnStage(panel), notice);
  // The handles are read only after a whole frame has run, so they must cope with an object that
  // was destroyed some time ago.
  engine::Object::Destroy(parent);
  Frames(1);
  EXPECT_EQ(ringfall::menus::OnStage(object), nullptr);
  EXPECT_EQ(ringfall::menus::OnStage(panel), nullptr);
  // A handle that was never given an object reads as null, just like one whose object is gone.
  EXPECT_EQ(ringfall::menus::OnStage(Ref<GameObject>()), nullptr);
}

TEST_F(MenuSceneTest, PanelsOpenAndCloseWithTheMenusClick) {
  Load();
  GameObject* box = GameObject::Create("helperPanel");
  auto* panel = box->AddComponent<ringfall::menus::NoticePanel>();
  panel->SetShown(false);
  // The counter is a running total that earlier steps may have raised, so the checks below compare
  // against this starting value.
  const int sounds = engine::Audio::soundsStarted();
  panel->OpenWithClick();
  EXPECT_TRUE(panel->shown());
  EXPECT_TRUE(ringfall::menus::PanelShown(Ref<ringfall::menus::NoticePanel>(panel)));
  EXPECT_EQ(engine::Audio::soundsStarted(), sounds + 1) << "the click on opening";
  panel->CloseWithClick();
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(engine::Audio::soundsStarted(), sounds + 2) << "the click on closing";
  // ShowPanel takes a handle to the panel and Show one to the object, yet both must end up
  // switching the same active flag on the box.
  ringfall::menus::ShowPanel(Ref<ringfall::menus::NoticePanel>(panel), true);
  EXPECT_TRUE(box->activeSelf());
  ringfall::menus::Show(Ref<GameObject>(box), false);
  EXPECT_FALSE(box->activeSelf());
  ringfall::menus::Show(Ref<GameObject>(), true);  // no object: nothing happens
}

}  // namespace
}  // namespace menus_test
