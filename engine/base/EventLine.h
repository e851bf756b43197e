#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Receives one finished event: a JSON object on one line, no newline.
using EventSink = std::function<void(const std::string& line)>;

/// One event of the run for a program that drives the game (the desktop
/// runner's --events): a JSON object whose "event" key names it, built field
/// by field and handed to the installed sink by `send`. Without a sink the
/// builder is cheap and `send` does nothing, so screens report freely.
///
///   EventLine("toast").field("text", text).send();
class EventLine {
 public:
  explicit EventLine(const char* event);

  EventLine& field(const char* key, const std::string& text);
  EventLine& field(const char* key, const char* text);
  EventLine& field(const char* key, long long number);
  EventLine& field(const char* key, int number) { return field(key, static_cast<long long>(number)); }
  EventLine& field(const char* key, const std::vector<int>& numbers);

  void send();

  /// Installs the sink for every later event; an empty one stops them.
  static void setSink(EventSink sink);
  static bool hasSink();

 private:
  void key(const char* name);

  bool m_on;
  std::string m_line;
};

/// `text` as a JSON string literal, quotes included.
std::string jsonQuoted(const std::string& text);

}  // namespace engine
