#pragma once
// The values that pass between the game and the Java side: nothing, a
// boolean, a Java int, a string, a Java object, or a game-side proxy that the
// Java side sees as an implementation of one of its interfaces.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
class JavaProxy;

using JavaValue =
    std::variant<std::monostate, bool, int, std::string, std::shared_ptr<JavaObject>, std::shared_ptr<JavaProxy>>;
using JavaArgs = std::vector<JavaValue>;

// Typed reads of an argument list: the value at `index` when it has type T.
template <class T>
const T* JavaArg(const JavaArgs& args, size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

// "bool", "int", "String", ... for log lines.
std::string JavaTypeName(const JavaValue& value);

}  // namespace engine
