#pragma once
// Singleton<T>: a plain object made with T's parameterless constructor on
// first use (thread-safe) and kept for the whole run. T derives from it:
//   class NetworkManager : public orvo::Manager<NetworkManager> { ... };

namespace orvo {

template <class T>
class Singleton {
 public:
  static T* Instance() {
    static T instance;
    return &instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

}  // namespace orvo
