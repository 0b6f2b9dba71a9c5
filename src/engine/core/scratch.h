#pragma once
// Scratch<T>: a working vector for main-thread code that runs every frame
// and may be re-entered from the callbacks it makes (destroys, contact
// delivery, hierarchy changes). Each Scratch borrows a cleared vector from a
// free list and gives it back on scope exit, so steady frames reuse the
// capacity of earlier ones instead of allocating. Each thread has its own
// free list.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class Scratch {
 public:
  Scratch() {
    std::vector<std::vector<T>>& pool = Pool();
    if (!pool.empty()) {
      items_.swap(pool.back());
      pool.pop_back();
    }
  }
  ~Scratch() {
    items_.clear();
    Pool().push_back(std::move(items_));
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::vector<T>& operator*() { return items_; }
  std::vector<T>* operator->() { return &items_; }

 private:
  // Never destroyed: objects torn down at exit may still borrow.
  static std::vector<std::vector<T>>& Pool() {
    thread_local auto* pool = new std::vector<std::vector<T>>();
    return *pool;
  }

  std::vector<T> items_;
};

}  // namespace engine
