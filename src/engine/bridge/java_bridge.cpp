/*
 * Looks up a Java class by name in a process-wide registry and forwards the call to the object
 * registered there; calls on an object go to it directly. Both routes end in Dispatch, which turns
 * an unanswered call into an error line and an empty value. The registry's mutex covers only the
 * map, not the calls made through it.
 */
#include "engine/bridge/java_bridge.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/frame/main_thread.h"

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<JavaObject>, std::less<>> classes;
};

// Built on first use, so classes can be registered during static initialisation of other files.
Registry& registry() {
  static Registry r;
  return r;
}

// The game window as the Java side sees the activity.
class DesktopActivity final : public JavaObject {
 public:
  std::string javaClassName() const override { return "ringfall.DesktopActivity"; }
  std::optional<JavaValue> Invoke(const std::string&, const JavaArgs&) override { return std::nullopt; }
};

// Only warns; the call still goes ahead on the current thread.
void WarnOffMainThread(const std::string& what) {
  if (!MainThread::IsCurrent()) Log::Warning("JavaBridge: " + what + " called off the main thread");
}

// Invoke's nullopt means "no such method", while an empty JavaValue is a normal void result;
// callers get the same empty value for both, so only the log tells them apart. Arguments of 3 and
// "a" are logged as "(int, String)".
JavaValue Dispatch(JavaObject& target, const std::string& where, const std::string& method, const JavaArgs& args) {
  std::optional<JavaValue> result = target.Invoke(method, args);
  if (!result) {
    std::string types;
    for (const JavaValue& a : args) types += (types.empty() ? "" : ", ") + JavaTypeName(a);
    Log::Error("JavaBridge: no method " + where + "." + method + "(" + types + ")");
    return {};
  }
  return std::move(*result);
}

}  // namespace

std::string JavaTypeName(const JavaValue& value) {
  // The numbers are positions in the JavaValue variant, so a type added or moved there must be
  // matched here.
  switch (value.index()) {
    case 0: return "void";
    case 1: return "boolean";
    case 2: return "int";
    case 3: return "String";
    case 4: return "Object";
    default: return "Proxy";
  }
}

void JavaBridge::RegisterClass(const std::string& className, std::shared_ptr<JavaObject> statics) {
  // A null object is ignored and leaves any earlier registration in place.
  if (!statics) return;
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().classes[className] = std::move(statics);
}

void JavaBridge::UnregisterClass(const std::string& className) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().classes.erase(className);
}

bool JavaBridge::HasClass(const std::string& className) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  return registry().classes.count(className) > 0;
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
  WarnOffMainThread(className + "." + method);
  // This copy keeps the object alive if the class is unregistered during the call. Releasing the
  // lock before Dispatch lets a Java method register classes or make further static calls without
  // deadlocking on the mutex.
  std::shared_ptr<JavaObject> statics;
  {
    std::lock_guard<std::mutex> lock(registry().mutex);
    auto it = registry().classes.find(className);
    if (it != registry().classes.end()) statics = it->second;
  }
  if (!statics) {
    Log::Error("JavaBridge: class not found: " + className);
    return {};
  }
  return Dispatch(*statics, className, method, args);
}

JavaValue JavaBridge::Call(const std::shared_ptr<JavaObject>& object, const std::string& method,
                           const JavaArgs& args) {
  if (!object) {
    Log::Error("JavaBridge: call of " + method + " on a null object");
    return {};
  }
  WarnOffMainThread(object->javaClassName() + "." + method);
  return Dispatch(*object, object->javaClassName(), method, args);
}

std::shared_ptr<JavaObject> JavaBridge::CurrentActivity() {
  // The same object is handed out each time, so callers may compare pointers.
  static const std::shared_ptr<JavaObject> activity = std::make_shared<DesktopActivity>();
  return activity;
}

CallbackThread& JavaBridge::JavaThread() {
  static CallbackThread thread("java thread");
  return thread;
}

}  // namespace engine
