#include "cash_rewards/widget_red_packet_view.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "cash_rewards/cash_texts.h"
#include "cash_rewards/panel_motion.h"
#include "cash_rewards/text_entry_field.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/tip_bubble.h"

namespace ringfall::cash_rewards {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

template <class E>
constexpr size_t I(E e) {
  return static_cast<size_t>(e);
}

const Color kRed(0.85f, 0.16f, 0.13f, 1.0f);
const Color kGold(0.98f, 0.71f, 0.33f, 1.0f);
const Color kPaper(1.0f, 0.97f, 0.92f, 1.0f);
const Color kInk(0.15f, 0.1f, 0.1f, 1.0f);

GameObject* Box(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 position,
                const Color& color, bool panel = true) {
  GameObject* go = GameObject::Create(name, parent.transform());
  engine::RectTransform::Of(*go)->Place(anchor, size, position);
  if (panel) go->AddComponent<engine::Panel>()->color = color;
  return go;
}

engine::Text* Label(const std::string& name, GameObject& parent, Vector2 size, Vector2 position,
                    const std::string& text, int fontSize, const Color& color) {
  GameObject* go = Box(name, parent, {0.5f, 0.5f}, size, position, color, false);
  auto* label = go->AddComponent<engine::Text>(text);
  label->SetFontSize(fontSize);
  // Longer languages shrink to fit, to no less than 80 % of the size.
  label->SetBestFitRange(std::max(1, (fontSize * 4 + 4) / 5), fontSize);
  label->SetResizeTextForBestFit(true);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->color = color;
  label->raycastTarget = false;
  return label;
}

engine::Button* ButtonBox(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 position,
                          const std::string& text, const Color& color) {
  GameObject* go = Box(name, parent, anchor, size, position, color);
  auto* button = go->AddComponent<engine::Button>();
  if (!text.empty()) Label("Text", *go, size, {0, 0}, text, 44, color.r + color.g > 1.2f ? kInk : kPaper);
  return button;
}

class WidgetRedPacketView : public RedPacketView {
 public:
  explicit WidgetRedPacketView(GameObject& host) { Build(host); }

  void SetActive(RpObject object, bool active) override {
    if (GameObject* go = objects_[I(object)].get()) go->SetActive(active);
  }
  bool IsActive(RpObject object) const override {
    GameObject* go = objects_[I(object)].get();
    return go && go->activeSelf();
  }
  void PopIn(RpObject object) override {
    GameObject* go = objects_[I(object)].get();
    PanelMotion* motion = motion_.get();
    if (!go) return;
    go->SetActive(true);
    go->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    if (!motion) return go->transform()->SetLocalScale(Vector3::one());
    PanelMotion::Step grow;
    grow.seconds = 0.5f;
    grow.scale = true;
    grow.scaleTo = Vector3::one();
    grow.ease = Ease::OutBack;
    motion->Play(go, {grow});
  }
  void PopOut(RpObject object, std::function<void()> done) override {
    GameObject* go = objects_[I(object)].get();
    PanelMotion* motion = motion_.get();
    if (!go || !motion) {
      if (go) go->SetActive(false);
      if (done) done();
      return;
    }
    go->transform()->SetLocalScale(Vector3::one());
    PanelMotion::Step shrink;
    shrink.seconds = 0.2f;
    shrink.scale = true;
    shrink.scaleTo = Vector3(0.1f, 0.1f, 0.1f);
    shrink.ease = Ease::InBack;
    motion->Play(go, {shrink}, [ref = Ref<GameObject>(go), done = std::move(done)] {
      if (GameObject* g = ref.get()) {
        g->SetActive(false);
        g->transform()->SetLocalScale(Vector3::one());
      }
      if (done) done();
    });
  }

  void SetText(RpText text, const std::string& value) override {
    if (engine::Text* t = texts_[I(text)].get()) t->SetText(value);
  }
  std::string GetText(RpText text) const override {
    engine::Text* t = texts_[I(text)].get();
    return t ? t->text() : std::string();
  }
  bool HasText(RpText text) const override { return texts_[I(text)].get() != nullptr; }
  void SetTextPosition(RpText text, Vector3 p) override {
    if (engine::Text* t = texts_[I(text)].get()) t->transform()->SetLocalPosition(p);
  }

  std::string GetInput(RpInput input) const override {
    TextEntryField* f = inputs_[I(input)].get();
    return f ? f->text() : std::string();
  }
  void SetInput(RpInput input, const std::string& value) override {
    if (TextEntryField* f = inputs_[I(input)].get()) f->SetText(value);
  }

  void OnClick(RpButton button, std::function<void()> handler) override {
    engine::Button* b = buttons_[I(button)].get();
    if (!b) return;
    if (listeners_[I(button)] != 0) b->onClick.RemoveListener(listeners_[I(button)]);
    listeners_[I(button)] = b->onClick.AddListener(std::move(handler));
  }

  void PlayShake() override {
    if (PanelMotion* m = motion_.get()) m->PlayShake();
  }
  void PauseShake() override {
    if (PanelMotion* m = motion_.get()) m->PauseShake();
  }

  void PlayReminder(std::function<void()> done) override {
    GameObject* icon = objects_[I(RpObject::haveOne)].get();
    PanelMotion* motion = motion_.get();
    if (!icon || !motion) {
      if (done) done();
      return;
    }
    icon->SetActive(true);
    icon->transform()->SetLocalPosition(Vector3(0.0f, 452.0f, 0.0f));
    icon->transform()->SetLocalScale(Vector3::one());
    PanelMotion::Step down;
    down.seconds = 0.5f;
    down.move = true;
    down.moveTo = Vector3(0.0f, 252.0f, 0.0f);
    PanelMotion::Step wait;
    wait.seconds = 0.5f;
    PanelMotion::Step onto;
    onto.seconds = 0.5f;
    onto.scale = true;
    onto.scaleTo = Vector3(0.3f, 0.3f, 0.3f);
    onto.move = true;
    onto.moveTo = EntryButtonPosition();
    motion->Play(icon, {down, wait, onto}, std::move(done));
  }

  void ShowTip(const std::string& text) override {
    // The game's floating tip when the scene has one, else our own bubble.
    if (ringfall::menus::TipBubble* bubble = ringfall::menus::TipBubble::Instance()) return bubble->ShowText(text);
    ShowOwnTip(text);
  }

  // Our own bubble, low on the screen: the game's tip rises onto the home
  // title, where a note nobody asked for would cover it.
  void ShowNetworkTip(const std::string& text) override { ShowOwnTip(text); }

 private:
  void ShowOwnTip(const std::string& text) {
    engine::Text* label = tipText_.get();
    GameObject* bubble = tip_.get();
    PanelMotion* motion = motion_.get();
    if (!label || !bubble) return;
    label->SetText(text);
    bubble->SetActive(true);
    if (!motion) return;
    PanelMotion::Step stay;
    stay.seconds = 2.0f;
    motion->Play(bubble, {stay}, [ref = Ref<GameObject>(bubble)] {
      if (GameObject* b = ref.get()) b->SetActive(false);
    });
  }

  // Where the getAD button sits, in the reminder icon's parent space.
  Vector3 EntryButtonPosition() const {
    GameObject* button = objects_[I(RpObject::getAD)].get();
    if (!button) return Vector3(0.0f, 0.0f, 0.0f);
    engine::RectTransform* rt = engine::RectTransform::Of(*button);
    const Vector2 p = rt->PivotInParent(rt->parentRect());
    return Vector3(p.x, p.y, 0.0f);
  }

  void Keep(RpObject o, GameObject* go) { objects_[I(o)] = go; }
  void Keep(RpText t, engine::Text* text) { texts_[I(t)] = text; }
  void Keep(RpButton b, engine::Button* button) { buttons_[I(b)] = button; }

  void Build(GameObject& host) {
    GameObject* canvasObject = GameObject::Create("RedPacketCanvas", host.transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 50;
    canvasObject->AddComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;  // any window shape shows all of it
    motion_ = host.AddComponent<PanelMotion>();

    GameObject* root = GameObject::Create("RedEnvelope", canvasObject->transform());
    engine::RectTransform::Of(*root)->Stretch();
    Keep(RpObject::RedEnvelope, root);

    // Entry buttons, top right, in one row above the home screen's title:
    // the balance (or the waiting packet) in the corner, the record beside it.
    engine::Button* getCash = ButtonBox("getCash", *root, {1.0f, 1.0f}, {300.0f, 120.0f}, {-180.0f, -300.0f}, "",
                                        kGold);
    Keep(RpObject::getCash, getCash->gameObject());
    Keep(RpButton::getCash, getCash);
    Keep(RpText::cashNum, Label("cashNum", *getCash->gameObject(), {300.0f, 120.0f}, {0, 0}, "0元", 48, kInk));
    engine::Button* getAD = ButtonBox("getAD", *root, {1.0f, 1.0f}, {300.0f, 120.0f}, {-180.0f, -300.0f}, "", kRed);
    Keep(RpObject::getAD, getAD->gameObject());
    Keep(RpButton::getAD, getAD);
    GameObject* icon = Box("Icon", *getAD->gameObject(), {0.5f, 0.5f}, {90.0f, 110.0f}, {0, 0}, kGold);
    icon->GetComponent<engine::Panel>()->raycastTarget = false;
    Label("Text", *icon, {150.0f, 110.0f}, {0, 0}, CashText("CASH_PACKET"), 30,
          kRed);  // wider than the icon: longer words
    motion_->SetShakeTarget(icon);
    engine::Button* recordBtn = ButtonBox("cashRecordBtn", *root, {1.0f, 1.0f}, {240.0f, 100.0f}, {-480.0f, -300.0f},
                                          CashText("CASH_RECORDS"), kPaper);
    Keep(RpObject::cashRecordBtn, recordBtn->gameObject());
    Keep(RpButton::cashRecordBtn, recordBtn);

    GameObject* mask = Box("mask", *root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    engine::RectTransform::Of(*mask)->Stretch();
    Keep(RpObject::mask, mask);

    // The unopened packet.
    GameObject* waitOpen = Box("waitOpen", *root, {0.5f, 0.5f}, {820.0f, 1100.0f}, {0, 0}, kRed);
    Keep(RpObject::waitOpen, waitOpen);
    Keep(RpText::waitOpenDesc, Label("waitOpenDesc", *waitOpen, {760.0f, 360.0f}, {0, 280}, "", 50, kPaper));
    Keep(RpText::getRedPacketTip1, Label("getRedPacketTip1", *waitOpen, {760.0f, 80.0f}, {0, -300}, "", 36, kGold));
    Keep(RpText::getRedPacketTip2, Label("getRedPacketTip2", *waitOpen, {760.0f, 80.0f}, {0, -390}, "", 36, kGold));
    Keep(RpButton::open,
         ButtonBox("open", *waitOpen, {0.5f, 0.5f}, {260.0f, 260.0f}, {0, -60}, CashText("CASH_OPEN"), kGold));
    Keep(RpButton::waitOpenClose,
         ButtonBox("close", *waitOpen, {1.0f, 1.0f}, {100.0f, 100.0f}, {-60, -60}, "×", kPaper));

    // The opened packet and the balance view.
    GameObject* haveOpen = Box("haveOpen", *root, {0.5f, 0.5f}, {820.0f, 1100.0f}, {0, 0}, kPaper);
    Keep(RpObject::haveOpen, haveOpen);
    engine::Text* currRedNum = Label("currRedNum", *haveOpen, {760.0f, 160.0f}, {0, 420}, "", 90, kRed);
    Keep(RpText::currRedNum, currRedNum);
    Keep(RpObject::currRedNum, currRedNum->gameObject());
    Keep(RpText::allRedNum, Label("allRedNum", *haveOpen, {760.0f, 100.0f}, {0, 280}, "", 48, kInk));
    Keep(RpButton::withdraw,
         ButtonBox("withdraw", *haveOpen, {0.5f, 0.5f}, {420.0f, 130.0f}, {0, -200}, CashText("CASH_WITHDRAW"), kRed));
    Keep(RpButton::record,
         ButtonBox("record", *haveOpen, {0.5f, 0.5f}, {420.0f, 100.0f}, {0, -360}, CashText("CASH_RECORDS"), kGold));
    Keep(RpButton::haveOpenClose, ButtonBox("close", *haveOpen, {1.0f, 1.0f}, {100.0f, 100.0f}, {-60, -60}, "×", kRed));

    // The reminder icon.
    GameObject* haveOne = Box("haveOne", *root, {0.5f, 0.5f}, {200.0f, 240.0f}, {0, 452}, kRed);
    haveOne->GetComponent<engine::Panel>()->raycastTarget = false;
    Label("Text", *haveOne, {200.0f, 240.0f}, {0, 0}, CashText("CASH_PACKET"), 60, kGold);
    Keep(RpObject::haveOne, haveOne);

    // Not enough balance.
    GameObject* cashTips = Box("cashTips", *root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.3f));
    engine::RectTransform::Of(*cashTips)->Stretch();
    Keep(RpObject::cashTips, cashTips);
    GameObject* tipsContent = Box("content", *cashTips, {0.5f, 0.5f}, {760.0f, 520.0f}, {0, 0}, kPaper);
    Keep(RpObject::cashTipsContent, tipsContent);
    Label("Text", *tipsContent, {680.0f, 220.0f}, {0, 80}, CashText("CASH_NOT_ENOUGH"), 48, kInk);
    Keep(RpButton::cashTipsClose,
         ButtonBox("close", *tipsContent, {0.5f, 0.5f}, {300.0f, 110.0f}, {0, -160}, CashText("CASH_GOT_IT"), kRed));

    // The withdrawal form.
    GameObject* fillInfo = Box("fillInfo", *root, {0.5f, 0.5f}, {900.0f, 1150.0f}, {0, 0}, kPaper);
    Keep(RpObject::fillInfo, fillInfo);
    Label("Title", *fillInfo, {800.0f, 110.0f}, {0, 470}, CashText("CASH_FORM_TITLE"), 56, kInk);
    inputs_[I(RpInput::nameInput)] = TextEntryField::Create("nameInput", *fillInfo, CashText("CASH_NAME"), 300.0f);
    inputs_[I(RpInput::acountInput)] = TextEntryField::Create("acountInput", *fillInfo, CashText("CASH_ACCOUNT"),
                                                              140.0f);
    inputs_[I(RpInput::phoneInput)] = TextEntryField::Create("phoneInput", *fillInfo, CashText("CASH_PHONE"), -20.0f);
    Keep(RpButton::submit,
         ButtonBox("submit", *fillInfo, {0.5f, 0.5f}, {420.0f, 130.0f}, {0, -250}, CashText("CASH_SUBMIT"), kRed));
    Keep(RpButton::fillInfoClose, ButtonBox("close", *fillInfo, {1.0f, 1.0f}, {100.0f, 100.0f}, {-60, -60}, "×", kRed));

    // The submission result.
    GameObject* subInfo = Box("SubInfo", *root, {0.5f, 0.5f}, {900.0f, 800.0f}, {0, 0}, kPaper);
    Keep(RpObject::SubInfo, subInfo);
    Label("Title", *subInfo, {800.0f, 110.0f}, {0, 290}, CashText("CASH_SUBMITTED"), 56, kInk);
    Keep(RpText::acountText, Label("acountText", *subInfo, {820.0f, 90.0f}, {0, 120}, "", 42, kInk));
    Keep(RpText::idText, Label("idText", *subInfo, {820.0f, 90.0f}, {0, 10}, "", 42, kInk));
    Keep(RpButton::subInfoClose,
         ButtonBox("close", *subInfo, {0.5f, 0.5f}, {300.0f, 110.0f}, {0, -260}, CashText("CASH_CONFIRM"), kRed));

    // The last withdrawal.
    GameObject* record = Box("cashRecord", *root, {0.5f, 0.5f}, {900.0f, 800.0f}, {0, 0}, kPaper);
    Keep(RpObject::cashRecord, record);
    Label("Title", *record, {800.0f, 110.0f}, {0, 290}, CashText("CASH_RECORDS"), 56, kInk);
    Keep(RpText::recordID, Label("recordID", *record, {820.0f, 80.0f}, {0, 140}, "", 40, kInk));
    Keep(RpText::recordDate, Label("recordDate", *record, {820.0f, 80.0f}, {0, 40}, "", 40, kInk));
    Keep(RpText::recordCashNum, Label("recordCashNum", *record, {820.0f, 80.0f}, {0, -60}, "", 40, kInk));
    Keep(RpButton::cashRecordClose,
         ButtonBox("close", *record, {0.5f, 0.5f}, {300.0f, 110.0f}, {0, -260}, CashText("CASH_CLOSE"), kRed));

    // The tip bubble, over everything and shown even while the root is hidden.
    // Below the home screen's start text and above its buttons; on the
    // panels, below their own buttons.
    GameObject* tip = Box("tip", *canvasObject, {0.5f, 0.5f}, {760.0f, 100.0f}, {0, -440}, Color(0, 0, 0, 0.75f));
    tip->GetComponent<engine::Panel>()->raycastTarget = false;
    tipText_ = Label("Text", *tip, {720.0f, 90.0f}, {0, 0}, "", 44, kPaper);
    tip_ = tip;
    tip->SetActive(false);
  }

  std::array<Ref<GameObject>, I(RpObject::Count)> objects_;
  std::array<Ref<engine::Text>, I(RpText::Count)> texts_;
  std::array<Ref<engine::Button>, I(RpButton::Count)> buttons_;
  std::array<int, I(RpButton::Count)> listeners_{};
  std::array<Ref<TextEntryField>, I(RpInput::Count)> inputs_;
  Ref<PanelMotion> motion_;
  Ref<GameObject> tip_;
  Ref<engine::Text> tipText_;
};

}  // namespace

std::unique_ptr<RedPacketView> MakeWidgetRedPacketView(engine::GameObject& host) {
  return std::make_unique<WidgetRedPacketView>(host);
}

}  // namespace ringfall::cash_rewards
