/*
 * Checks the label component that joins a table lookup, a placeholder value, upper-casing and an
 * optional random colour. ComposeText is tried first as a plain function and through a label's
 * fields; then labels are placed on game objects, where enabling them writes the result to the
 * Text beside them. That second part uses the global engine and random generator, so the engine is
 * reset around it and the generator is seeded.
 */
#include "i18n/localized_text.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/gradient.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "i18n_fixture.h"

namespace {

class LocalizedTextTest : public i18n_test::TextTableTest {};

TEST_F(LocalizedTextTest, ComposesLookupPlaceholderAndCase) {
  UseTable(
      "key,en,de,it,es,pt,ja,zh,fr,ru\n"
      "DAY,Day XXX,Tag XXX,Giorno XXX,Día XXX,Dia XXX,XXX日目,第XXX天,Jour XXX,День XXX\n"
      "HOT,get <<XXX>> now,jetzt <<XXX>> holen,x,x,x,x,x,x,сейчас <<XXX>> ещё\n",
      "German");
  EXPECT_EQ(ringfall::i18n::LocalizedText::ComposeText("DAY", "3", false), "Tag 3");
  // An empty value means there is nothing to fill in, so the placeholder stays visible.
  EXPECT_EQ(ringfall::i18n::LocalizedText::ComposeText("DAY", "", false), "Tag XXX");
  EXPECT_EQ(ringfall::i18n::LocalizedText::ComposeText("DAY", "3", true), "TAG 3");
  // Colour markers apply before the placeholder, and survive upper-casing.
  EXPECT_EQ(ringfall::i18n::LocalizedText::ComposeText("HOT", "5", true), "JETZT <color=#ffffffff>5</color> HOLEN");

  UseLanguage("Russian");
  ringfall::i18n::LocalizedText label;
  label.textID = "HOT";
  label.XXX = "2";
  label.capitalized = true;
  // Upper-casing also covers Cyrillic letters, while the colour tag keeps its lower case.
  EXPECT_EQ(label.ComposeText(), "СЕЙЧАС <color=#ffffffff>2</color> ЕЩЁ");
  label.textID = "MISSING";
  EXPECT_EQ(label.ComposeText(), "MISSING");
}

TEST_F(LocalizedTextTest, AnEnabledLabelShowsItsTextAndARandomColourOfItsRange) {
  UseTable(
      "key,en,de,it,es,pt,ja,zh,fr,ru\n"
      "DAY,Day XXX,Tag XXX,Giorno XXX,Día XXX,Dia XXX,XXX日目,第XXX天,Jour XXX,День XXX\n",
      "French");
  engine::Engine::Reset();
  // A fixed seed makes the picked colours the same on every run.
  engine::Random::Seed(7);
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f}, grey{0.5f, 0.5f, 0.5f, 1.0f};
  engine::GameObject* tinted = engine::GameObject::Create("tinted");
  engine::GameObject* plain = engine::GameObject::Create("plain");
  engine::Text* tintedText = tinted->AddComponent<engine::Text>();
  engine::Text* plainText = plain->AddComponent<engine::Text>();
  plainText->color = grey;
  {
    engine::BuildScope build;  // fields first, then OnEnable
    auto* label = tinted->AddComponent<ringfall::i18n::LocalizedText>();
    label->textID = "DAY";
    label->XXX = "4";
    label->randomColor = true;
    label->colorRange = engine::Gradient::TwoColors(red, blue);
    auto* other = plain->AddComponent<ringfall::i18n::LocalizedText>();
    other->textID = "DAY";
    // This label has the same range but leaves randomColor off, which shows that the range alone
    // does not tint it.
    other->colorRange = label->colorRange;
  }
  EXPECT_EQ(tintedText->text(), "Jour 4");
  EXPECT_EQ(plainText->text(), "Jour XXX");
  std::set<float> reds;
  for (int shown = 0; shown < 6; ++shown) {
    // The colour is read before the label is toggled, so the first pass checks the pick made when
    // the label was built.
    const engine::Color c = tintedText->color;
    EXPECT_FLOAT_EQ(c.g, 0.0f);  // a point of the red-to-blue range
    // Between pure red and pure blue one channel falls as the other rises: a quarter of the way
    // gives 0.75 + 0.25 = 1.
    EXPECT_NEAR(c.r + c.b, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    reds.insert(c.r);
    tinted->SetActive(false);
    tinted->SetActive(true);  // each showing picks again
  }
  // Six picks may include one repeat, but a label that kept its first colour would give a single
  // value.
  EXPECT_GE(reds.size(), 5u);
  EXPECT_EQ(plainText->color, grey);  // without randomColor the label keeps its colour
  engine::Engine::Reset();
}

}  // namespace
