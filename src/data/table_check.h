#pragma once
// What the packaged tables must hold before the game may start on them: each
// table's columns by header name, and in its number columns no more than a
// tenth of the cells unreadable. A table of random bytes, or one without a
// column the levels are built from, would otherwise load as zeros and build
// wrong levels without a word.

#include <string>
#include <vector>

#include <tl/expected.hpp>

class CSV;

namespace data {

struct TableColumn {
  const char* name;
  bool number;  // every cell an int or a decimal
};

struct TableShape {
  const char* file;  // e.g. "GradeSet.csv"
  std::vector<TableColumn> columns;
};

// The packaged tables and the columns the game reads from them.
const std::vector<TableShape>& PackagedTableShapes();

// Whether `table` fits `shape`; when not, one line naming the table and the
// column (or the table alone when it has no rows).
tl::expected<void, std::string> CheckTable(const CSV& table, const TableShape& shape);

// Loads every packaged table (through GameConfig) and checks it; fails with
// the first problem found.
tl::expected<void, std::string> CheckPackagedTables();

}  // namespace data
