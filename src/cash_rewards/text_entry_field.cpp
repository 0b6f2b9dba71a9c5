#include "cash_rewards/text_entry_field.h"

#include <algorithm>

#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ringfall::cash_rewards {
namespace {

engine::Ref<TextEntryField>& FocusRef() {
  static engine::Ref<TextEntryField> focused;
  return focused;
}

}  // namespace

TextEntryField* TextEntryField::Create(const std::string& name, engine::GameObject& parent,
                                       const std::string& placeholder, float y) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  engine::RectTransform::Of(*go)->Place({0.5f, 0.5f}, {760.0f, 110.0f}, {0.0f, y});
  go->AddComponent<engine::Image>()->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  auto* field = go->AddComponent<TextEntryField>();
  field->placeholder_ = placeholder;
  engine::GameObject* labelObject = engine::GameObject::Create("Text", go->transform());
  engine::RectTransform::Of(*labelObject)->Stretch();
  auto* label = labelObject->AddComponent<engine::Text>();
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  label->SetSupportRichText(false);  // typed text is shown as typed
  label->raycastTarget = false;
  field->label_ = label;
  go->AddComponent<engine::Button>()->onClick.AddListener([ref = engine::Ref<TextEntryField>(field)] {
    if (TextEntryField* f = ref.get()) f->Focus();
  });
  field->Refresh();
  return field;
}

void TextEntryField::SetText(std::string_view text) {
  text_.clear();
  int chars = 0;
  for (size_t i = 0; i < text.size();) {
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x20 && lead != 0x7F) {
      if (chars == kMaxCharacters) break;
      // A character is at most four bytes; stray continuation bytes after
      // them (text that is not UTF-8) are dropped.
      text_.append(text.substr(i, std::min<size_t>(end - i, 4)));
      ++chars;
    }
    i = end;
  }
  Refresh();
}

void TextEntryField::Focus() {
  TextEntryField* old = Focused();
  FocusRef() = this;
  if (old && old != this) old->Refresh();
  Refresh();
}

bool TextEntryField::focused() const { return Focused() == this; }

TextEntryField* TextEntryField::Focused() { return FocusRef().get(); }

bool TextEntryField::TypeText(std::string_view utf8) {
  TextEntryField* f = Focused();
  if (!f) return false;
  f->SetText(f->text_ + std::string(utf8));
  return true;
}

bool TextEntryField::Backspace() {
  TextEntryField* f = Focused();
  if (!f) return false;
  std::string& t = f->text_;
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
  if (!t.empty()) t.pop_back();
  f->Refresh();
  return true;
}

void TextEntryField::OnDisable() {
  if (Focused() == this) FocusRef().reset();
}

void TextEntryField::Refresh() {
  engine::Text* label = label_.get();
  if (!label) return;
  if (text_.empty()) {
    label->SetText(focused() ? "|" : placeholder_);
    label->color = engine::Color(0.55f, 0.55f, 0.55f, 1.0f);
  } else {
    label->SetText(focused() ? text_ + "|" : text_);
    label->color = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);
  }
}

}  // namespace ringfall::cash_rewards
