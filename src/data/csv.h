#pragma once
// A comma-separated table: one row per line, cells split at every "," (no
// quoting). Row 0 is the header and is an ordinary row for lookups; column
// lookup by name searches header cells from column 1, column 0 being a label
// for people. Every lookup out of range gives a failure value ("", 0, 0.0)
// silently; a non-empty cell that is not a number gives 0 and one warning
// naming the table, row and column.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/text_loader.h"

class CSV : public TextLoader {
 public:
  bool loadData(const std::string& bytes) override;
  // The same as loadData, for tables whose bytes come from elsewhere.
  bool loadDataPublic(const std::string& bytes);

  // Index of the first header cell equal to `name` from column 1 on, or -1.
  int getcol(const std::string& name) const;
  // Number of rows, the header row included.
  int getCount() const;

  std::string getString(int row, const std::string& name) const;
  std::string getString(int row, int col) const;
  // `name` "NULL" means column 1 without a header lookup.
  int getInt(int row, const std::string& name) const;
  int getInt(int row, int col) const;
  float getFloat(int row, const std::string& name) const;
  float getFloat(int row, int col) const;

  // Cell grammar shared with callers that parse sub-fields of text cells:
  // optional blanks around an optional sign and decimal digits; decimals use
  // '.' whatever the locale and have no exponent. Nothing on any other text
  // or on a value out of range.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  std::vector<std::vector<std::string>> m_ArrayData;
  int length = 0;

 private:
  const std::string* cell(int row, int col) const;
  void warnBadCell(int row, int col, const char* kind) const;

  // Cells already reported, so a value read every frame warns once.
  mutable std::set<std::pair<int, int>> warnedCells_;
};
