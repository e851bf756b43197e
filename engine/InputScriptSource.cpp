/*
 * Feeds script lines from a file, a string or a stream into one locked queue, from which next
 * takes them in order. Files and strings are read whole before the source is returned; a stream is
 * read by a detached thread that adds lines while the game runs. Since next only looks at the
 * queue, a slow stream shows up as "nothing yet" and not as a stalled frame.
 */
#include "engine/InputScriptSource.h"

#include <fstream>
#include <sstream>
#include <thread>
#include <sys/stat.h>

namespace engine {
namespace {

/// Lines longer than this are cut: a script line is a short command.
constexpr std::size_t kLongestLine = 4096;

}  // namespace

std::unique_ptr<InputScriptSource> InputScriptSource::fromFile(const std::string& path, std::string& error) {
  struct stat info {};
  // Only regular files pass: a directory may open as a stream on some systems, and opening a named
  // pipe could block.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "the input script " + path + " is not a readable file";
    return nullptr;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot open the input script " + path;
    return nullptr;
  }
  std::unique_ptr<InputScriptSource> source(new InputScriptSource());
  for (std::string line; std::getline(in, line);) source->m_lines->add(std::move(line));
  source->m_lines->end();
  return source;
}

std::unique_ptr<InputScriptSource> InputScriptSource::fromText(const std::string& text) {
  std::istringstream in(text);
  std::unique_ptr<InputScriptSource> source(new InputScriptSource());
  for (std::string line; std::getline(in, line);) source->m_lines->add(std::move(line));
  source->m_lines->end();
  return source;
}

std::unique_ptr<InputScriptSource> InputScriptSource::fromStream(std::istream& in) {
  std::unique_ptr<InputScriptSource> source(new InputScriptSource());
  // The reader may wait on the stream for ever, so it is not joined; it
  // keeps the lines it fills alive itself.
  std::thread([lines = source->m_lines, &in] {
    for (std::string line; std::getline(in, line);) lines->add(std::move(line));
    lines->end();
  }).detach();
  return source;
}

InputScriptSource::~InputScriptSource() = default;

// The cut is made before taking the lock; a line of 5000 characters keeps its first 4096.
void InputScriptSource::Lines::add(std::string line) {
  if (line.size() > kLongestLine) line.resize(kLongestLine);
  std::lock_guard<std::mutex> hold(lock);
  waiting.push_back(std::move(line));
}

void InputScriptSource::Lines::end() {
  std::lock_guard<std::mutex> hold(lock);
  ended = true;
}

bool InputScriptSource::next(std::string& line, bool& ended) {
  std::lock_guard<std::mutex> hold(m_lines->lock);
  // The end is reported only once the queue is drained: with two lines left after end(), two calls
  // return true with `ended` false, and the third returns false with it true.
  ended = m_lines->waiting.empty() && m_lines->ended;
  if (m_lines->waiting.empty()) return false;
  line = std::move(m_lines->waiting.front());
  m_lines->waiting.pop_front();
  return true;
}

}  // namespace engine
