#pragma once
// Decides which log errors become reports. Two rules: an error less than
// 0.1 s after the previous one (reported or not) is held back, and at most
// kMaxPerWindow reports go out per 60 s window. Held-back errors are counted
// and the count goes out as one summary report when the window is over, so
// a burst costs a bounded number of posts and is still visible.
// Times are seconds of a monotonic clock. Not locked: the owner locks.

#include <cstdint>

namespace OrvoGames::Net {

class ErrorBurstLimit {
 public:
  static constexpr double kMinInterval = 0.1;
  static constexpr double kWindowSeconds = 60.0;
  static constexpr int kMaxPerWindow = 10;

  struct Decision {
    bool report = false;     // send this error's report
    uint64_t summaryOf = 0;  // > 0: first send a summary of this many held-back errors
  };

  Decision OnError(double now);
  // The count of held-back errors once their window is over (0 otherwise);
  // taking it starts afresh.
  uint64_t TakeDueSummary(double now);
  uint64_t heldBack() const { return heldBack_; }
  void Reset() { *this = ErrorBurstLimit(); }

 private:
  bool hasLast_ = false;
  double last_ = 0.0;
  bool hasWindow_ = false;
  double windowStart_ = 0.0;
  int sentInWindow_ = 0;
  uint64_t heldBack_ = 0;
};

}  // namespace OrvoGames::Net
