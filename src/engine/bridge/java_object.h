#pragma once
// Both directions of the Java bridge.
// - JavaObject: an object (or class) that lives on the Java side; the game
//   calls its methods by name. On desktop these are classes of our own that
//   behave as the app's Java classes do.
// - JavaProxy: a game-side object handed to the Java side as an
//   implementation of the Java interface it names; the Java side calls its
//   methods by name, on any of its threads.
// Invoke answers nullopt when there is no such method (or the arguments do
// not fit); the bridge logs that.

#include <optional>
#include <string>

#include "engine/bridge/java_value.h"

namespace engine {

class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual std::string javaClassName() const = 0;
  virtual std::optional<JavaValue> Invoke(const std::string& method, const JavaArgs& args) = 0;
};

class JavaProxy {
 public:
  explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
  virtual ~JavaProxy() = default;
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  const std::string& javaInterface() const { return javaInterface_; }
  // Called by the Java side, on one of its threads.
  virtual std::optional<JavaValue> Invoke(const std::string& method, const JavaArgs& args) = 0;

 private:
  std::string javaInterface_;
};

}  // namespace engine
