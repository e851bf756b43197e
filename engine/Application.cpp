/*
 * Keeps the current application and works out the language. Constructing an application registers
 * it, replacing an earlier one. A language that was set wins over the environment until it is
 * cleared.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace engine {
namespace {

Application* g_application = nullptr;
bool g_languageSet = false;
LanguageType g_language = LanguageType::English;

LanguageType languageOf(const char* code) {
  struct Known {
    const char* prefix;
    LanguageType language;
  };
  static const Known known[] = {{"zh", LanguageType::Chinese}, {"en", LanguageType::English},
                                {"fr", LanguageType::French},  {"de", LanguageType::German},
                                {"it", LanguageType::Italian}, {"es", LanguageType::Spanish},
                                {"ru", LanguageType::Russian}, {"ko", LanguageType::Korean},
                                {"ja", LanguageType::Japanese}};
  for (const Known& entry : known) {
    // Two letters decide, so "zh_CN.UTF-8" is Chinese, and a list such as "fr:en" counts as
    // French.
    if (std::strncmp(code, entry.prefix, 2) == 0) return entry.language;
  }
  return std::strcmp(code, "C") == 0 || std::strncmp(code, "POSIX", 5) == 0 ? LanguageType::English
                                                                             : LanguageType::Other;
}

}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
  // An older application destroyed after a newer one was constructed must not clear the newer
  // registration.
  if (g_application == this) g_application = nullptr;
}

Application* Application::sharedApplication() { return g_application; }

LanguageType Application::getCurrentLanguage() {
  if (g_languageSet) return g_language;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides, even if its language is not in the
    // table and gives Other.
    if (value && *value) return languageOf(value);
  }
  return LanguageType::English;
}

void Application::setCurrentLanguage(LanguageType language) {
  g_language = language;
  g_languageSet = true;
}

// The stored language stays but is no longer read, so the next query looks at the environment
// again.
void Application::clearCurrentLanguage() { g_languageSet = false; }

}  // namespace engine
