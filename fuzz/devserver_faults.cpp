// Fuzzes the dev server's faults document parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "faults.h"

// Parses the input as a fault document and, if it is accepted, loads a table, takes each route
// once and writes the map as JSON.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  devserver::FaultMap map;
  std::string error;
  if (devserver::ParseFaults(std::string_view(reinterpret_cast<const char*>(data), size), map, error)) {
    devserver::FaultTable table;
    table.Replace(map);
    for (const auto& [route, fault] : map) table.Take(route);
    (void)devserver::FaultsToJson(map);
  }
  return 0;
}
