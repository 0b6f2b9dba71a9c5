#pragma once
// IManager: something with an Init() step. Manager<T>: a Singleton<T> that is
// an IManager whose Init() does nothing unless T overrides it.

#include "platform/singleton.h"

namespace orvo {

class IManager {
 public:
  virtual ~IManager() = default;
  virtual void Init() = 0;
};

template <class T>
class Manager : public Singleton<T>, public IManager {
 public:
  void Init() override {}
};

}  // namespace orvo
