#include "engine/base/MessageBox.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

void logMessage(const char* text, const char* title) { log("%s: %s", title, text); }

// Atomic because checks may fail on worker threads too.
std::atomic<MessageBoxFunction> g_messageBox{logMessage};

}  // namespace

void messageBox(const char* text, const char* title) { g_messageBox.load()(text, title); }

void setMessageBoxFunction(MessageBoxFunction function) {
  g_messageBox.store(function ? function : logMessage);
}

}  // namespace engine
