#pragma once
// Hands work from an SDK or Java-side thread to the main thread, through the
// general main-thread dispatcher: the action runs in the next drain, in the
// order queued. Any thread. EnsureMainThreadDispatcher (main thread) makes
// the dispatcher exist before the first hand-off.

#include <functional>

namespace OrvoGames::ad {

void RunOnMainThread(std::function<void()> action);
void EnsureMainThreadDispatcher();

}  // namespace OrvoGames::ad
