#pragma once

#include <string>
#include <vector>

namespace engine {
class Backend;
class Node;
}  // namespace engine

namespace textfit {

/// A language text that does not fit where a screen shows it.
struct Finding {
  std::string key;       ///< "l_9"
  std::string language;  ///< "English", "Chinese"
  std::string screen;
  std::string where;      ///< "its 300 x 150 box", "the screen", "the text l_31"
  float overflow = 0.0f;  ///< design units
};

/// Checks every language text shown inside `screen` (its labels whose text
/// is one of the current language's texts): a text in a box must fit the
/// box; a text at a point must stay on the 800 x 480 screen, inside the
/// button or backing it is drawn on, and clear of the other texts and
/// buttons. `backings` are further nodes (not buttons) that texts sit on.
std::vector<Finding> checkScreen(engine::Backend& measure, engine::Node* screen, const std::string& screenName,
                                 const std::string& language, const std::vector<engine::Node*>& backings = {});

}  // namespace textfit
