#pragma once

#include <string>

namespace datacheck {

// The data files keep numbers in one plain form. The game's conversions are
// lenient ("12abc" reads as 12, "{1, 2}" as a point), so a value that only
// reads right by luck is still reported.

/// An optional '-' and decimal digits, nothing else, within the range of int.
bool isWholeNumber(const std::string& text);
/// An optional '-' and decimal digits with at most one '.' among them.
bool isDecimalNumber(const std::string& text);
/// "{a,b}" whose parts are whole numbers (`wholeParts`) or decimal numbers.
bool isPointShape(const std::string& text, bool wholeParts);

}  // namespace datacheck
