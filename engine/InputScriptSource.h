#pragma once

#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

/// The lines of an input script as they become available: all of a file at
/// once, or standard input line by line as a driving program writes it (a
/// reader thread waits on it, so the frame loop never blocks).
class InputScriptSource {
 public:
  /// Every line of the file at `path`; null with `error` when it cannot be read.
  static std::unique_ptr<InputScriptSource> fromFile(const std::string& path, std::string& error);
  /// Lines of `in` (standard input) as they arrive; `in` outlives the source.
  static std::unique_ptr<InputScriptSource> fromStream(std::istream& in);
  /// The lines of `text` (tests).
  static std::unique_ptr<InputScriptSource> fromText(const std::string& text);
  ~InputScriptSource();
  InputScriptSource(const InputScriptSource&) = delete;
  InputScriptSource& operator=(const InputScriptSource&) = delete;

  /// Takes the next line into `line`; false when none has arrived yet or
  /// the script has ended (`ended` tells which).
  bool next(std::string& line, bool& ended);

 private:
  /// What the reader thread and the frame loop share; the thread holds it
  /// too, so the source can go while the thread still waits on its stream.
  struct Lines {
    void add(std::string line);
    void end();
    std::mutex lock;
    std::deque<std::string> waiting;  ///< guarded by lock
    bool ended = false;               ///< guarded by lock
  };

  InputScriptSource() : m_lines(std::make_shared<Lines>()) {}

  std::shared_ptr<Lines> m_lines;
};

}  // namespace engine
