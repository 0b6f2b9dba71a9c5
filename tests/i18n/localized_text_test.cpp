/*
 * Checks how a label's text is composed: the lookup turns colour markers into tags, the
 * placeholder is filled, and upper-casing comes last if asked for. The static form takes these
 * inputs as arguments, the member form from the label's fields.
 */
#include "i18n/localized_text.h"

#include <gtest/gtest.h>

#include "i18n_fixture.h"

namespace {

class LocalizedTextTest : public i18n_test::TextTableTest {};

TEST_F(LocalizedTextTest, ComposesLookupPlaceholderAndCase) {
  UseTable(
      "key,en,de,it,es,pt,ja,zh,fr,ru\n"
      "DAY,Day XXX,Tag XXX,Giorno XXX,Día XXX,Dia XXX,XXX日目,第XXX天,Jour XXX,День XXX\n"
      "HOT,get <<XXX>> now,jetzt <<XXX>> holen,x,x,x,x,x,x,сейчас <<XXX>> ещё\n",
      "German");
  EXPECT_EQ(LocalizedText::ComposeText("DAY", "3", false), "Tag 3");
  // An empty value fills nothing, so the placeholder stays visible.
  EXPECT_EQ(LocalizedText::ComposeText("DAY", "", false), "Tag XXX");
  EXPECT_EQ(LocalizedText::ComposeText("DAY", "3", true), "TAG 3");
  // Colour markers apply before the placeholder, and survive upper-casing.
  EXPECT_EQ(LocalizedText::ComposeText("HOT", "5", true), "JETZT <color=#ffffffff>5</color> HOLEN");

  UseLanguage("Russian");
  LocalizedText label;
  label.textID = "HOT";
  label.XXX = "2";
  label.capitalized = true;
  EXPECT_EQ(label.ComposeText(), "СЕЙЧАС <color=#ffffffff>2</color> ЕЩЁ");
  // The label keeps its other fields, but the missing key has no placeholder to fill.
  label.textID = "MISSING";
  EXPECT_EQ(label.ComposeText(), "MISSING");
}

}  // namespace
