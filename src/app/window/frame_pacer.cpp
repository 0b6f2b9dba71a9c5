#include "app/window/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace ringfall::app {

FramePacer::FramePacer(const engine::Clock& clock, Sleeper sleeper) : clock_(clock), sleep_(std::move(sleeper)) {
  if (!sleep_) {
    sleep_ = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
  }
}

void FramePacer::SetTargetFps(int targetFps) {
  targetFps = std::clamp(targetFps, 0, 1000);
  if (targetFps == targetFps_) return;
  targetFps_ = targetFps;
  next_ = -1.0;
}

double FramePacer::Wait() {
  if (targetFps_ <= 0) return 0.0;
  const double period = 1.0 / targetFps_;
  const double now = clock_.RealSeconds();
  if (next_ < 0.0) {
    next_ = now + period;
    return 0.0;
  }
  double waited = 0.0;
  if (now < next_) {
    waited = next_ - now;
    sleep_(waited);
    next_ += period;
  } else if (now - next_ < period) {
    next_ += period;  // a little late: keep the cadence
  } else {
    // Far behind (a slow frame or a stall): start afresh instead of rushing to catch up.
    next_ = now + period;
  }
  return waited;
}

}  // namespace ringfall::app
