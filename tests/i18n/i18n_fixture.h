#pragma once
// A clean text-table state for each test: in-memory resources, a chosen
// system language, empty preferences, and the managers' tables forgotten.

#include <gtest/gtest.h>

#include <string>

namespace i18n_test {

// A small nine-language table; "ONE" has a text in every column.
extern const char* const kSmallTable;

class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts `table` in place of the "Localization" resource and `language` as
  // the system language; the manager reads them on its next lookup.
  void UseTable(const std::string& table, const std::string& language = "English");
  void UseLanguage(const std::string& language);
};

}  // namespace i18n_test
