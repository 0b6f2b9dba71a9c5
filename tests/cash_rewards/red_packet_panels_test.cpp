// The panels built from the engine's widgets: found by name, driven by
// taps on the screen, with their motions, the icon's shake, the text
// fields of the form, the tip bubble and the layout preview.

#include "cash_rewards/panel_motion.h"
#include "cash_rewards/panel_preview.h"
#include "cash_rewards/text_entry_field.h"
#include "cash_rewards/withdrawal_form.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/input/synthetic_drag.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measurer.h"
#include "menus/tip_bubble.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

using engine::GameObject;
using engine::Vector2;
using ringfall::cash_rewards::RpObject;
using ringfall::cash_rewards::RpText;

class PanelsTest : public RedPacketTest {
 protected:
  void SetUp() override {
    RedPacketTest::SetUp();
    UseWidgetPanels();
  }
  void TearDown() override {
    if (finger.pressed()) finger.Release();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Device::SetScreenSize(540, 960);
    RedPacketTest::TearDown();
  }
  // Canvas point (origin at the centre, one reference pixel per pixel) to screen.
  void Tap(Vector2 canvas) {
    finger.Tap({canvas.x + 540.0f, canvas.y + 960.0f});
    Frames(2);
  }
  // Depth first, inactive objects included.
  static GameObject* Find(const std::string& name) {
    for (GameObject* root : engine::Scene::rootGameObjects()) {
      if (GameObject* found = FindIn(root->transform(), name)) return found;
    }
    return nullptr;
  }
  static GameObject* FindIn(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i) {
      if (GameObject* found = FindIn(t->GetChild(i), name)) return found;
    }
    return nullptr;
  }

  // The game's rising tip, as the game scene has it.
  static ringfall::menus::TipBubble* AddGameBubble() {
    GameObject* bubbleObject = GameObject::Create("Bubble");
    GameObject* label = GameObject::Create("TipsText", bubbleObject->transform());
    label->AddComponent<engine::Text>();
    auto* bubble = bubbleObject->AddComponent<ringfall::menus::TipBubble>();
    bubble->tipsText = label;
    return bubble;
  }

  engine::SyntheticDrag finger;
};

TEST_F(PanelsTest, EveryPanelIsBuiltAndStartsHidden) {
  MakeManager();
  for (const char* name :
       {"RedEnvelope", "getCash",  "getAD",        "cashRecordBtn", "mask",       "waitOpen",  "haveOpen",
        "haveOne",     "cashTips", "fillInfo",     "SubInfo",       "cashRecord", "nameInput", "acountInput",
        "phoneInput",  "cashNum",  "waitOpenDesc", "currRedNum",    "allRedNum",  "recordID"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
  EXPECT_FALSE(manager->view()->IsActive(RpObject::RedEnvelope));
  manager->Show();
  EXPECT_TRUE(Find("RedEnvelope")->activeInHierarchy());
  EXPECT_FALSE(Find("waitOpen")->activeSelf());
  EXPECT_EQ(manager->view()->GetText(RpText::cashNum), "0元");
}

TEST_F(PanelsTest, APlayerOpensAPacketWithTaps) {
  StartAndLogin(1.0f, /*hasRedPacket=*/true);
  manager->Show();
  GameObject* waitOpen = Find("waitOpen");
  ASSERT_TRUE(Find("getAD")->activeSelf());
  Tap({360.0f, 660.0f});  // getAD, top right
  ASSERT_TRUE(waitOpen->activeSelf());
  EXPECT_TRUE(Find("mask")->activeSelf());
  EXPECT_LT(waitOpen->transform()->localScale().x, 1.0f);  // popping in
  Frames(40);
  EXPECT_FLOAT_EQ(waitOpen->transform()->localScale().x, 1.0f);

  Tap({0.0f, -60.0f});  // open
  EXPECT_EQ(listener.opens, 1);
  Reply("cash/v2", R"({"redMoney":0.3,"sumCash":1.3})");
  Frames(40);
  EXPECT_FALSE(waitOpen->activeSelf());
  GameObject* haveOpen = Find("haveOpen");
  ASSERT_TRUE(haveOpen->activeSelf());
  EXPECT_EQ(manager->view()->GetText(RpText::currRedNum), "0.3元");
  EXPECT_EQ(Find("allRedNum")->transform()->localPosition().y, 280.0f);

  Tap({350.0f, 490.0f});                // close, top right of the panel
  EXPECT_TRUE(haveOpen->activeSelf());  // popping out
  Frames(16);
  EXPECT_FALSE(haveOpen->activeSelf());
  EXPECT_FALSE(Find("mask")->activeSelf());
  EXPECT_FLOAT_EQ(haveOpen->transform()->localScale().x, 1.0f);  // ready for the next pop-in
}

TEST_F(PanelsTest, TheFormsFieldsTakeTypedText) {
  StartAndLogin(31.0f);
  manager->Show();
  manager->OpenCashTips();
  Frames(40);
  ASSERT_TRUE(Find("fillInfo")->activeSelf());
  EXPECT_FALSE(ringfall::cash_rewards::TextEntryField::TypeText("x"));  // nothing focused yet
  Tap({0.0f, 300.0f});                                                  // the name field
  auto* name = Find("nameInput")->GetComponent<ringfall::cash_rewards::TextEntryField>();
  ASSERT_TRUE(name->focused());
  EXPECT_TRUE(ringfall::cash_rewards::TextEntryField::TypeText("张三丰"));
  EXPECT_TRUE(ringfall::cash_rewards::TextEntryField::Backspace());
  EXPECT_TRUE(ringfall::cash_rewards::TextEntryField::TypeText("a\nb\x01"));
  EXPECT_EQ(manager->view()->GetInput(ringfall::cash_rewards::RpInput::nameInput), "张三ab");
  ringfall::cash_rewards::TextEntryField::TypeText(std::string(100, 'x'));
  EXPECT_EQ(ringfall::cash_rewards::CharacterCount(name->text()),
            ringfall::cash_rewards::TextEntryField::kMaxCharacters);

  Tap({0.0f, -20.0f});  // the phone field takes the focus
  EXPECT_FALSE(name->focused());
  ringfall::cash_rewards::TextEntryField::TypeText("138");
  EXPECT_EQ(manager->view()->GetInput(ringfall::cash_rewards::RpInput::phoneInput), "138");
  Tap({0.0f, -250.0f});  // submit: the account is missing
  EXPECT_EQ(manager->view()->GetText(RpText::cashNum), "31元");
  EXPECT_TRUE(Find("tip")->activeSelf());
  Frames(140);  // a little over 2 s
  EXPECT_FALSE(Find("tip")->activeSelf());
}

// Keyboard text that is not UTF-8 cannot make one character longer than
// four bytes (stray continuation bytes are dropped).
TEST_F(PanelsTest, AFieldKeepsAtMostFourBytesACharacter) {
  GameObject* form = GameObject::Create("form");
  auto* field = ringfall::cash_rewards::TextEntryField::Create("field", *form, "hint", 0.0f);
  field->Focus();
  EXPECT_TRUE(ringfall::cash_rewards::TextEntryField::TypeText("a" + std::string(10, '\x80') + "张"));
  EXPECT_EQ(field->text(), "a\x80\x80\x80张");
  EXPECT_EQ(ringfall::cash_rewards::CharacterCount(field->text()), 2);
}

TEST_F(PanelsTest, TipsGoToTheGamesBubbleWhenTheSceneHasOne) {
  StartAndLogin(1.0f);
  ringfall::menus::TipBubble* bubble = AddGameBubble();
  Frames(1);
  manager->view()->ShowTip("网络连接失败!");
  EXPECT_EQ(bubble->text(), "网络连接失败!");
  EXPECT_FALSE(Find("tip")->activeSelf());
}

// The corner buttons share one row at the top, clear of each other and of
// the band below it where the home screen shows its title (from 380 units
// under the top); the record button shows only once there is a record.
TEST_F(PanelsTest, TheCornerButtonsShareTheTopRowAndTheRecordButtonNeedsARecord) {
  MakeManager();
  manager->Show();
  EXPECT_FALSE(Find("cashRecordBtn")->activeSelf());  // before any login
  StartAndLogin(1.0f);
  Tap({60.0f, 660.0f});  // where the record button sits: nothing there yet
  EXPECT_FALSE(Find("cashRecord")->activeSelf());
  Reply("cash/record/v2", R"({"uuid":"abcdefgh-1","cashNum":30,"createTime":"0"})");
  Frames(1);
  ASSERT_TRUE(Find("cashRecordBtn")->activeSelf());

  auto rectOf = [&](const char* name) {
    engine::RectTransform* rt = engine::RectTransform::Of(*Find(name));
    const engine::UiRect parent = rt->parentRect();
    const Vector2 centre = rt->PivotInParent(parent);
    const Vector2 size = rt->SizeIn(parent);
    return std::pair(engine::UiRect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, parent);
  };
  for (const char* name : {"getCash", "getAD", "cashRecordBtn"}) {
    const auto [r, parent] = rectOf(name);
    EXPECT_GE(r.y, parent.yMax() - 380.0f) << name;
    EXPECT_LE(r.yMax(), parent.yMax()) << name;
  }
  const auto [cash, parent] = rectOf("getCash");
  const auto [record, unused] = rectOf("cashRecordBtn");
  EXPECT_LE(record.xMax(), cash.x);  // side by side, the record to the left
  Tap({60.0f, 660.0f});
  EXPECT_TRUE(Find("cashRecord")->activeSelf());
}

// A failed request's note is our own bubble, low on the screen, even when
// the scene has the game's rising tip; the form's checks still use the game's.
TEST_F(PanelsTest, TheNetworkNoteIsOurBubbleBelowTheMiddle) {
  StartAndLogin(1.0f);
  ringfall::menus::TipBubble* bubble = AddGameBubble();
  Frames(1);
  transport->failures.push_back({"look/ad/v2", true, ""});
  Frames(1);
  GameObject* tip = Find("tip");
  ASSERT_TRUE(tip->activeSelf());
  EXPECT_EQ(tip->GetComponentInChildren<engine::Text>()->text(), "网络连接失败!");
  EXPECT_LT(tip->transform()->localPosition().y, -300.0f);
  EXPECT_EQ(bubble->text(), "");
  manager->view()->ShowTip("请输入姓名");
  EXPECT_EQ(bubble->text(), "请输入姓名");
}

// The layout preview opens each panel as the player reaches it, sends
// nothing and stores nothing.
TEST_F(PanelsTest, ThePreviewOpensEachPanelWithoutAskingTheServer) {
  const struct {
    const char* panel;
    const char* shown;
  } cases[] = {{"home", "cashRecordBtn"}, {"waitOpen", "waitOpen"},
               {"haveOpen", "haveOpen"},  {"balance", "haveOpen"},
               {"cashTips", "cashTips"},  {"fillInfo", "fillInfo"},
               {"SubInfo", "SubInfo"},    {"cashRecord", "cashRecord"},
               {"haveOne", "haveOne"},    {"tip", "tip"}};
  EXPECT_EQ(std::size(cases), ringfall::cash_rewards::PreviewPanelNames().size());
  EXPECT_FALSE(ringfall::cash_rewards::IsPreviewPanel("cashrecord"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    ASSERT_TRUE(ringfall::cash_rewards::IsPreviewPanel(c.panel));
    TearDown();  // a fresh engine and client for each panel
    SetUp();
    manager = nullptr;
    StartAndLogin(1.0f);
    manager->Show();
    const size_t sent = transport->sent.size();
    const float stored = manager->GetPlayerMoney();
    auto* preview = GameObject::Create("preview")->AddComponent<ringfall::cash_rewards::RedPacketPanelPreview>();
    preview->panel = c.panel;
    EXPECT_FALSE(Find(c.shown)->activeSelf());
    Frames(2);
    EXPECT_TRUE(Find(c.shown)->activeSelf());
    EXPECT_EQ(transport->sent.size(), sent);
    EXPECT_EQ(manager->GetPlayerMoney(), stored);
  }
}

TEST_F(PanelsTest, TheReminderFliesOntoTheEntryButton) {
  StartAndLogin(1.0f, true);
  manager->Show();
  clock.Advance(30.0);
  manager->CheckRedPacket();
  GameObject* haveOne = Find("haveOne");
  ASSERT_TRUE(haveOne->activeSelf());
  EXPECT_EQ(haveOne->transform()->localPosition().y, 452.0f);
  Frames(64);  // 1 s: down, then the wait
  EXPECT_FLOAT_EQ(haveOne->transform()->localPosition().y, 252.0f);
  EXPECT_TRUE(manager->isHaveOneAnimHavePlay);
  Frames(40);
  EXPECT_FALSE(haveOne->activeSelf());
  EXPECT_FALSE(manager->isHaveOneAnimHavePlay);
  EXPECT_FLOAT_EQ(haveOne->transform()->localScale().x, 0.3f);
  EXPECT_FLOAT_EQ(haveOne->transform()->localPosition().x, 360.0f);
  EXPECT_FLOAT_EQ(haveOne->transform()->localPosition().y, 660.0f);
}

TEST(PanelMotionShake, KeysPauseAndComeBack) {
  const struct {
    double t;
    float angle;
  } cases[] = {{0.0, 0.0f},   {0.025, -15.0f}, {0.05, -30.0f}, {0.1, 15.0f}, {0.35, -11.0f},
               {1.0, -11.0f}, {1.35, -11.0f},  {1.6, 15.0f},   {1.7, 0.0f},  {2.7, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(ringfall::cash_rewards::PanelMotion::ShakeAngle(c.t), c.angle, 1e-3) << c.t;
  EXPECT_NEAR(ringfall::cash_rewards::Eased(ringfall::cash_rewards::Ease::OutBack, 1.0f), 1.0f, 1e-6);
  EXPECT_NEAR(ringfall::cash_rewards::Eased(ringfall::cash_rewards::Ease::InBack, 0.0f), 0.0f, 1e-6);
  EXPECT_GT(ringfall::cash_rewards::Eased(ringfall::cash_rewards::Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(ringfall::cash_rewards::Eased(ringfall::cash_rewards::Ease::InBack, 0.2f), 0.0f);   // winds up
}

}  // namespace
}  // namespace rptest
