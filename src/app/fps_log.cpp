/*
 * Hooks a callback into the engine's dispatcher stage that appends one CSV row each time it runs.
 * Start creates the shared state and registers the callback, WriteFrame writes through that state,
 * and Stop unregisters and destroys it. Whether the state exists is what tells if logging is on.
 */
#include "app/fps_log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"

namespace ringfall::app {
namespace {

struct State {
  std::ofstream out;
  int stage = 0;
  bool haveLast = false;
  std::chrono::steady_clock::time_point last;
};

std::unique_ptr<State>& Current() {
  static std::unique_ptr<State> state;
  return state;
}

void WriteFrame() {
  State* s = Current().get();
  if (s == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  // The first row has no earlier frame to measure from, so its wall time is 0.000.
  const double wallMs = s->haveLast ? std::chrono::duration<double, std::milli>(now - s->last).count() : 0.0;
  s->last = now;
  s->haveLast = true;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%d,%.3f,%.3f\n", engine::Time::frameCount, wallMs,
                              static_cast<double>(engine::Time::deltaTime) * 1000.0);
  if (n > 0) s->out.write(line, n);
}

}  // namespace

tl::expected<void, std::string> FpsLog::Start(const std::string& path) {
  // Ends a running log first, so at most one stage is registered; the old log stays ended even if
  // the new file cannot be opened.
  Stop();
  auto state = std::make_unique<State>();
  state->out.open(path, std::ios::out | std::ios::trunc);
  if (!state->out) {
    return tl::make_unexpected("cannot write the frame log " + path);
  }
  state->out << "frame,wall_ms,frame_time_ms\n";
  state->stage = engine::Engine::AddDispatcherStage(WriteFrame);
  Current() = std::move(state);
  return {};
}

void FpsLog::Stop() {
  std::unique_ptr<State>& state = Current();
  if (!state) return;
  engine::Engine::RemoveDispatcherStage(state->stage);
  state->out.flush();
  state.reset();
}

bool FpsLog::active() { return Current() != nullptr; }

}  // namespace ringfall::app
