#include "engine/base/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

// Initialised before main, on the thread that starts the program.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

}  // namespace

bool isMainThread() { return g_mainThread.load() == std::this_thread::get_id(); }

void setMainThread() { g_mainThread.store(std::this_thread::get_id()); }

}  // namespace engine
