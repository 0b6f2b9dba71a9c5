/*
 * Answers a component's queries through its owning GameObject, with fallback results when it has
 * none, and passes enable changes to World and coroutines to TaskScheduler. The instance id is the
 * key for those tasks, so starting, stopping and counting concern this component's own tasks.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/task/task_scheduler.h"

namespace engine {

// Only the enabled flag is carried over. The owner, lifecycle flags and hooks_ take their default
// initializers, so hooks_ stays 0xFF until Cloneable::Clone narrows it.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  return gameObject_ ? gameObject_->name() : kNone;
}

const std::string& Component::tag() const {
  static const std::string kUntagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : kUntagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Reconcile(*this);
}

bool Component::isActiveAndEnabled() const {
  return gameObject_ && enabled_ && !destroying_ && gameObject_->activeInHierarchy() && !gameObject_->isDestroying();
}

TaskHandle Component::StartCoroutine(Task task) {
  // enabled_ is not tested here: a disabled component on an active object may still start tasks.
  if (!gameObject_ || destroying_ || gameObject_->isDestroying() || !gameObject_->activeInHierarchy()) {
    Log::Warning(LogTag{"engine.coroutine.inactive_object"},
                 "Coroutine couldn't be started because the game object '" + name() + "' is inactive");
    return {};
  }
  return TaskScheduler::Start(instanceId(), std::move(task));
}

void Component::StopCoroutine(const TaskHandle& handle) { TaskScheduler::Stop(instanceId(), handle); }

void Component::StopAllCoroutines() { TaskScheduler::StopAll(instanceId()); }

int Component::runningCoroutineCount() const { return TaskScheduler::CountFor(instanceId()); }

std::string Component::typeName() const {
  // Demangling is slow; log lines ask for the same few types again and again.
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_index type(typeid(*this));
  std::lock_guard<std::mutex> lock(mutex);
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : type.name();
  // __cxa_demangle allocates its result with malloc, and out already holds a copy. On failure the
  // pointer is null, which free accepts.
  std::free(readable);
  names.emplace(type, out);
  return out;
}

}  // namespace engine
