/*
 * Replaces the message box function with one that stores title and text in function-local statics.
 * All instances share that one list and its mutex, and constructing a capture empties the list, so
 * keep only one alive at a time.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/MessageBox.h"

/// Collects every message box shown while it lives (from any thread) and
/// restores the default message box afterwards.
class MessageBoxCapture {
 public:
  struct Shown {
    std::string title;
    std::string text;
  };

  MessageBoxCapture() {
    clear();
    engine::setMessageBoxFunction(record);
  }
  ~MessageBoxCapture() { engine::setMessageBoxFunction(nullptr); }
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  // Returns a copy made under the lock, so the caller's list stays unchanged if another thread
  // reports meanwhile.
  std::vector<Shown> shown() const {
    std::lock_guard<std::mutex> lock(mutex());
    return messages();
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex());
    messages().clear();
  }

 private:
  static std::mutex& mutex() {
    static std::mutex s_mutex;
    return s_mutex;
  }
  static std::vector<Shown>& messages() {
    static std::vector<Shown> s_messages;
    return s_messages;
  }
  static void record(const char* text, const char* title) {
    std::lock_guard<std::mutex> lock(mutex());
    messages().push_back({title, text});
  }
};
