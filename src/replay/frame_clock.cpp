#include "replay/frame_clock.h"

namespace replay {

engine::LocalDateTime FrameClock::LocalNow() const { return engine::CivilFromUnixUtc(now_.unix + now_.zoneOffset); }

FrameTime FrameClock::Sample(const engine::Clock& source, float dt) {
  FrameTime t;
  t.dt = dt;
  t.real = source.RealSeconds();
  t.unix = source.UnixSeconds();
  const int64_t local = engine::UnixFromCivilUtc(source.LocalNow());
  const int64_t offset = local - t.unix;
  // Real zones lie within a day of UTC; anything else is a broken clock.
  t.zoneOffset = offset > -86400 && offset < 86400 ? static_cast<int32_t>(offset) : 0;
  return t;
}

}  // namespace replay
