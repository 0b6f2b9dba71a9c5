/*
 * Compares the loaded CSV tables with a fixed list of shapes, so that a damaged or incomplete
 * table is reported by name and column. CheckPackagedTables walks the list, fetches each table
 * through Loaded and hands both to CheckTable, stopping at the first error. Columns are looked up
 * by header name, so their order in the file does not matter.
 */
#include "data/table_check.h"

#include <string_view>

#include "data/csv.h"
#include "data/game_config.h"

namespace data {
namespace {

// Share of the data cells in one number column. The limit itself still passes: with 20 data rows 2
// unreadable cells fit and 3 fail, while below 10 rows a single one fails.
constexpr double kMaxUnreadableShare = 0.1;

std::vector<TableColumn> Degrees() {
  static const char* const kNames[] = {"degree1", "degree2", "degree3", "degree4", "degree5",
                                       "degree6", "degree7", "degree8", "degree9", "degree10"};
  std::vector<TableColumn> columns;
  for (const char* name : kNames) columns.push_back({name, true});
  return columns;
}

bool IsNumber(std::string_view text) { return CSV::ParseInt(text) || CSV::ParseFloat(text); }

// The last return also takes every name not listed above it, so a new shape needs its own branch
// here or it would be checked against the variable table.
CSV& Loaded(std::string_view file) {
  if (file == "GradeSet.csv") return GameConfig::basedata();
  if (file == "GradeSetHell.csv") return GameConfig::helldata();
  if (file == "skin.csv") return GameConfig::skindata();
  if (file == "pumpin.csv") return GameConfig::pumpindata();
  return GameConfig::vardata();
}

}  // namespace

const std::vector<TableShape>& PackagedTableShapes() {
  // Built once, on the first call; callers may keep the reference.
  static const std::vector<TableShape> shapes = [] {
    std::vector<TableColumn> grade = {{"type", true}, {"color", true}, {"manual", false}};
    for (const TableColumn& c : Degrees()) grade.push_back(c);
    grade.push_back({"boost", false});
    return std::vector<TableShape>{
        {"variable.csv", {{"value", true}}},
        {"GradeSet.csv", grade},
        {"GradeSetHell.csv",
         {{"name", false}, {"desc", false}, {"manual", false}, {"type", true}, {"color", true}, {"boost", false}}},
        {"skin.csv",
         {{"skinid", true},
          {"open", true},
          {"level", true},
          {"dig", true},
          {"days", true},
          {"material", true},
          {"cash", true},
          {"name", false},
          {"desc", false}}},
        {"pumpin.csv", {{"rate", true}}},
    };
  }();
  return shapes;
}

tl::expected<void, std::string> CheckTable(const CSV& table, const TableShape& shape) {
  const std::string where = std::string("table ") + shape.file;
  const int rows = table.getCount();
  // Row 0 is the header, so a table needs a second row to hold data.
  if (rows < 2) return tl::unexpected(where + " has no rows");
  for (const TableColumn& column : shape.columns) {
    const int col = table.getcol(column.name);
    if (col < 0) return tl::unexpected(where + ": column " + column.name + " is missing");
    // Text columns only have to exist.
    if (!column.number) continue;
    int unreadable = 0;
    for (int row = 1; row < rows; ++row) {
      if (!IsNumber(table.getString(row, col))) ++unreadable;
    }
    const int cells = rows - 1;
    if (unreadable > cells * kMaxUnreadableShare) {
      return tl::unexpected(where + ": column " + column.name + " has " + std::to_string(unreadable) + " of " +
                            std::to_string(cells) + " cells that are not numbers");
    }
  }
  return {};
}

tl::expected<void, std::string> CheckPackagedTables() {
  for (const TableShape& shape : PackagedTableShapes()) {
    if (auto fits = CheckTable(Loaded(shape.file), shape); !fits) return fits;
  }
  return {};
}

}  // namespace data
