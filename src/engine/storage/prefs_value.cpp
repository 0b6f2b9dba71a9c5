/*
 * Turns the variant's index into a type name; the cases follow PrefsValue's declared order.
 */
#include "engine/storage/prefs_value.h"

namespace engine {

const char* PrefsValueKindName(const PrefsValue& value) {
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

}  // namespace engine
