#pragma once
// Hands work from the ad platform's thread to the main thread, through the
// general main-thread dispatcher: the action runs in the next drain, in the
// order queued. Any thread. EnsureMainThreadDispatcher (main thread) makes
// the dispatcher exist before the first hand-off.

#include <functional>

namespace ringfall::ads {

void RunOnMainThread(std::function<void()> action);
void EnsureMainThreadDispatcher();

}  // namespace ringfall::ads
