// language.ini: every text of the game, once per language. A text that is a
// printf format in one language must take the same arguments in the other, or
// the game prints garbage or crashes in that language only.
#include <map>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "DataFiles.h"
#include "FormatArguments.h"

namespace datacheck {
namespace {

const char* const kLanguages[] = {"english", "chinese"};
constexpr int kTextCount = 141;
constexpr int kStoreItemCount = 18;

std::vector<std::string> textKeys() {
  std::vector<std::string> keys;
  for (int k = 0; k < kTextCount; ++k) keys.push_back("l_" + std::to_string(k));
  for (int unit : kAchievementUnits) keys.push_back("l_at" + std::to_string(unit));
  for (int k = 0; k < kStoreItemCount; ++k) keys.push_back("l_pn" + std::to_string(k));
  for (int k = 0; k < kStoreItemCount; ++k) keys.push_back("l_pi" + std::to_string(k));
  return keys;
}

using Conversions = std::map<std::string, std::vector<std::string>>;

/// Reads every text of one language; returns the conversions of each text found.
Conversions checkLanguage(SectionReader& language, const std::vector<std::string>& keys) {
  Conversions conversions;
  for (const std::string& key : keys) {
    const std::string* text = language.nonEmpty(key);
    if (text == nullptr) continue;
    FormatArguments arguments = scanFormatArguments(*text);
    for (const std::string& stray : arguments.stray) {
      language.warning(key, "'%' starts no conversion at \"" + stray +
                                "\" (write %% if the text is used as a format)");
    }
    conversions[key] = std::move(arguments.conversions);
  }
  language.warnUnreadKeys("the game reads l_0..l_140, l_at<unit>, l_pn0..l_pn17 and l_pi0..l_pi17");
  return conversions;
}

}  // namespace

void checkLanguageFile(FileSections& file) {
  const std::vector<std::string> keys = textKeys();
  std::optional<Conversions> reference;
  std::string referenceName;
  for (const char* name : kLanguages) {
    auto language = file.require(name);
    if (!language) continue;
    const Conversions conversions = checkLanguage(*language, keys);
    if (!reference) {
      reference = conversions;
      referenceName = name;
      continue;
    }
    for (const auto& [key, arguments] : conversions) {
      const auto other = reference->find(key);
      if (other == reference->end() || other->second == arguments) continue;
      language->error(key, "format arguments " + describeConversions(arguments) + " differ from [" +
                               referenceName + "] " + describeConversions(other->second));
    }
  }
  file.warnUnreadSections("the game reads the sections english and chinese");
}

}  // namespace datacheck
