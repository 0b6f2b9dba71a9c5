// Keys in log lines: the first 4 characters, then "…"; short keys not at all.
#include "config/secret_mask.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretMask, ShowsOnlyTheFirstFourCharacters) {
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {
      {"dev-appsflyer-0000", "dev-…"}, {"abcde", "abcd…"}, {"abcd", "…"}, {"ab", "…"}, {"", "…"},
      {"ключ-секрет", "ключ…"},        {"ключ", "…"},  // characters, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(OrvoGames::Config::MaskSecret(c.key), c.shown) << c.key;
}

}  // namespace
