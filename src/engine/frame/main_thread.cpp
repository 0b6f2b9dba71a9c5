#include "engine/frame/main_thread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {
// Initialised during static start-up, which runs on the process's main thread.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
}  // namespace

bool MainThread::IsCurrent() { return g_mainThread.load() == std::this_thread::get_id(); }

void MainThread::SetCurrent() { g_mainThread.store(std::this_thread::get_id()); }

}  // namespace engine
