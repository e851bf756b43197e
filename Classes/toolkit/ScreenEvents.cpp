/*
 * Turns what the screens show into event lines, naming a screen by its demangled runtime class.
 */
#include "toolkit/ScreenEvents.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/base/EventLine.h"

std::string ScreenEvents::className(const engine::Node& node) {
  // Through a reference to a polymorphic type, typeid gives the object's own class, not Node.
  const char* mangled = typeid(node).name();
  int status = 0;
  // The demangler allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
  // Without its namespaces: the name a screen goes by.
  const std::size_t qualifier = name.rfind("::");
  // Skips the two colons: "a::MenuLayer" gives "MenuLayer".
  return qualifier == std::string::npos ? name : name.substr(qualifier + 2);
}

void ScreenEvents::screenShown(const engine::Node& screen) {
  // Checked first to save the demangling.
  if (!engine::EventLine::hasSink()) return;
  engine::EventLine("screen").field("class", className(screen)).send();
}

void ScreenEvents::toastShown(const std::string& text) { engine::EventLine("toast").field("text", text).send(); }

void ScreenEvents::dialogShown(const std::string& text) { engine::EventLine("dialog").field("text", text).send(); }
