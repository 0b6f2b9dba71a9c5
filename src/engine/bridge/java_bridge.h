#pragma once
// JavaBridge: the engine's bridge to the app's Java classes. A class is
// reached by its full Java name; its static methods and the methods of the
// objects it hands out are called by name with JavaArgs. On desktop the Java
// side is a set of registered stand-in classes (each a JavaObject that
// answers the static calls); a call to a class or method that is not there
// logs an error and returns nothing, as a failed bridge call would, without
// an exception. Calls into the Java side are made on the main thread; the
// Java side calls proxies back on its own threads (see JavaThread()).
//
// bridge/ owns the bridge and the callback threads; it calls only engine/core.

#include <memory>
#include <string>

#include "engine/bridge/callback_thread.h"
#include "engine/bridge/java_object.h"
#include "engine/bridge/java_value.h"

namespace engine {

class JavaBridge {
 public:
  // Registers (or replaces) the class `className`; `statics` answers its
  // static methods.
  static void RegisterClass(const std::string& className, std::shared_ptr<JavaObject> statics);
  static void UnregisterClass(const std::string& className);
  static bool HasClass(const std::string& className);

  static JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args = {});
  static JavaValue Call(const std::shared_ptr<JavaObject>& object, const std::string& method,
                        const JavaArgs& args = {});
  // The current activity as the engine's player exposes it (on desktop, the
  // game window).
  static std::shared_ptr<JavaObject> CurrentActivity();

  // The Java side's thread, on which desktop classes call proxies back.
  static CallbackThread& JavaThread();
};

}  // namespace engine
