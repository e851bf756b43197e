#pragma once

#include <string>

namespace boardplay {

/// A short name a player understands ("main 3", "General", "hammer").
std::string unitName(int unit);

/// What the touch state code of a tap means, for the text mode.
std::string touchCodeMeaning(int code);

}  // namespace boardplay
