// Table reader on arbitrary bytes: decoding, splitting and every lookup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/csv.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CSV table;
  if (!table.loadDataPublic(bytes)) return 0;
  if (table.length != (table.getCount() > 0 ? table.getCount() - 1 : 0)) __builtin_trap();

  // Bounded so a huge header or many rows keep each run fast.
  const int rows = table.getCount();
  const int header = rows > 0 ? static_cast<int>(table.m_ArrayData[0].size()) : 0;
  const int cols = header < 32 ? header : 32;
  for (int col = -1; col <= cols; ++col) {
    const std::string name = table.getString(0, col);
    const int found = table.getcol(name);
    if (found == 0 || (col >= 1 && found > col)) __builtin_trap();  // first match from column 1
    for (int row = 0; row <= rows && row < 32; ++row) {
      table.getInt(row, col);
      table.getFloat(row, col);
      table.getString(row, col);
    }
    for (int row : {0, 1, rows - 1, rows}) {
      table.getInt(row, name);
      table.getFloat(row, name);
    }
  }
  table.getInt(1, "NULL");
  table.getInt(rows + 5, "NULL");
  CSV::ParseInt(bytes);
  CSV::ParseFloat(bytes);
  return 0;
}
