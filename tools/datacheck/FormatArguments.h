#pragma once

#include <string>
#include <vector>

namespace datacheck {

/// The printf conversions of a text, each as written ("%d", "%.2f", "%s");
/// "%%" is a literal and not among them.
struct FormatArguments {
  std::vector<std::string> conversions;
  /// Each '%' that starts no conversion, with what follows it on the line.
  std::vector<std::string> stray;
};

FormatArguments scanFormatArguments(const std::string& text);

/// "%d %s", or "none".
std::string describeConversions(const std::vector<std::string>& conversions);

}  // namespace datacheck
