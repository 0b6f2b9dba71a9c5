#pragma once
// Names a started task, for StopCoroutine. Empty when the task was refused.

#include <cstdint>

namespace engine {

struct TaskHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

}  // namespace engine
